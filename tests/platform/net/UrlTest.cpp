// Form bodies and addresses.
#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace {
TEST(Url, EncodeKeepsOnlyUnreservedBytes) {
  // Encoding goes byte by byte, so a two-byte UTF-8 letter gives two escapes in upper-case hex,
  // and a space gives %20, not +. The last case passes its length, 3, because a plain C string
  // would end at the leading zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"&=%+?#/", "%26%3D%25%2B%3F%23%2F"},
      {"é", "%C3%A9"},
      {"東", "%E6%9D%B1"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(Url::Encode(text), encoded) << text;
}

TEST(Url, EncodeFormJoinsFieldsInOrder) {
  EXPECT_EQ(Url::EncodeForm({}), "");
  // Names are encoded like values, so the = inside a=b can't pass for the separator; an empty
  // value keeps its =.
  EXPECT_EQ(Url::EncodeForm({{"name", "Zoë & Bo"}, {"a=b", ""}, {"id", "7"}}),
            "name=Zo%C3%AB%20%26%20Bo&a%3Db=&id=7");
}

TEST(Url, JoinPutsOneSlashBetween) {
  // Slashes merge only at the joint: game// and //x give game/x, while those after https: stay.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"https://example.test", "/api/get_name.php", "https://example.test/api/get_name.php"},
      {"https://example.test/", "/api/get_name.php", "https://example.test/api/get_name.php"},
      {"https://example.test/", "VantrelConfig.txt", "https://example.test/VantrelConfig.txt"},
      {"https://example.test/game//", "//x", "https://example.test/game/x"},
  };
  for (const auto& [base, path, url] : cases) EXPECT_EQ(Url::Join(base, path), url);
}

TEST(HttpResponse, OnlyTwoHundredsSucceed) {
  for (int status : {200, 201, 204, 299}) EXPECT_TRUE(HttpResponse::Answer(status, "").Succeeded()) << status;
  // Status 0 counts as a failed answer too, and a failed answer still keeps its body.
  for (int status : {0, 100, 199, 300, 301, 404, 500, 503}) {
    const HttpResponse response = HttpResponse::Answer(status, "body");
    EXPECT_FALSE(response.Succeeded()) << status;
    EXPECT_EQ(response.failure, HttpFailure::Status);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, "body");
    EXPECT_NE(response.error, "");
  }
}
}  // namespace

namespace {
TEST(UrlTest, IsHttpsReadsTheSchemeOnly) {
  for (const char* yes : {"https://a", "HTTPS://a", "HtTpS:", "  https://a"}) EXPECT_TRUE(Url::IsHttps(yes)) << yes;
  // The colon is part of the match, which rules out https alone and httpsx:.
  for (const char* no : {"http://a", "", "https", "httpsx://a", "ftp://https://a", "/https://"})
    EXPECT_FALSE(Url::IsHttps(no)) << no;
}
}  // namespace
