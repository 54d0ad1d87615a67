// What a player typed, made safe for a mail: subjects without control characters and capped
// by characters, bodies with CR LF breaks, broken long lines and a size cap, and the mail
// account's settings read with their secret kept safe.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/net/SmtpMessage.h"
#include "platform/net/SmtpSettings.h"
#include "platform/storage/AppData.h"
#include "platform/storage/LogCapture.h"

namespace {
// One row of the table: the text as typed and what CleanSubject must make of it. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct SubjectCase {
  std::string name, typed, sent;
};

// Some literals are split because a hex escape takes every hex digit after it: "\x01c" would be
// one escape, not a control character and a "c". In the broken UTF-8 row the stray lead bytes go,
// but the "(" and the space after them stay. The overlong row holds C0 8A, a two-byte spelling of
// a line feed, which a lenient decoder would turn back into a break.
const SubjectCase kSubjects[] = {
    {"PlainTextStays", "Rating: 5 stars from Jo", "Rating: 5 stars from Jo"},
    {"LineBreaksGo", "Jo\r\nBcc: x@evil.test\n", "JoBcc: x@evil.test"},
    {"OtherControlsGo", std::string("a\tb\x01" "c\x7F" "d\x1B[0m", 11), "abcd[0m"},
    {"UnicodeSeparatorsAndC1Go", "a\u2028b\u2029c\u0085d", "abcd"},
    {"BrokenUtf8Goes", "ok\xC3\x28\xE2\x82 \xF0\x9F\x98\x80!", "ok( \xF0\x9F\x98\x80!"},
    {"OverlongEncodingsGo", "a\xC0\x8A" "b", "ab"},
};

class SubjectTest : public ::testing::TestWithParam<SubjectCase> {};

TEST_P(SubjectTest, Cleaned) { EXPECT_EQ(Smtp::CleanSubject(GetParam().typed), GetParam().sent); }

INSTANTIATE_TEST_SUITE_P(Subjects, SubjectTest, ::testing::ValuesIn(kSubjects), [](const auto& i) { return i.param.name; });

TEST(SmtpMessage, TheSubjectIsCutAtWholeCharacters) {
  std::string many;
  for (int i = 0; i < 200; ++i) many += "\xC3\xA9";  // é, two bytes each
  const std::string cut = Smtp::CleanSubject(many);
  // The cap counts characters, so the two-byte letters fill twice as many bytes as the 500 ASCII
  // letters below, which end at the same number of characters.
  EXPECT_EQ(cut.size(), 2 * Smtp::kSubjectMaxChars);
  EXPECT_EQ(Smtp::CleanSubject(std::string(500, 'x')).size(), Smtp::kSubjectMaxChars);
}

TEST(SmtpMessage, NonAsciiSubjectsGoAsEncodedWordsOfLegalLength) {
  EXPECT_EQ(Smtp::EncodeHeaderText("Rating 5"), "Rating 5");
  // Five bytes become eight Base64 characters, the last one padding.
  EXPECT_EQ(Smtp::EncodeHeaderText("\xC3\xA9t\xC3\xA9"), "=?UTF-8?B?w6l0w6k=?=");  // "été"
  std::string long_;
  // 120 signs are 360 bytes, or 480 characters in Base64. An encoded word may have 75 characters,
  // 12 of them taken by its frame, so the text has to be spread over several.
  for (int i = 0; i < 120; ++i) long_ += "\xE2\x82\xAC";  // €, three bytes each
  const std::string encoded = Smtp::EncodeHeaderText(long_);
  size_t start = 0;
  int words = 0;
  // Words are joined by CR LF and a space, the three characters skipped here. At the last word,
  // end is set to the size, so the next start lies past it and the loop stops.
  for (size_t end; start < encoded.size(); start = end + 3) {
    end = encoded.find("\r\n ", start);
    if (end == std::string::npos) end = encoded.size();
    const std::string word = encoded.substr(start, end - start);
    EXPECT_LE(word.size(), 75u) << word;
    EXPECT_EQ(word.rfind("=?UTF-8?B?", 0), 0u);
    ++words;
  }
  EXPECT_GT(words, 1);
}

TEST(SmtpMessage, BodyBreaksBecomeCrLfAndControlsGo) {
  // CR LF counts as one break, not two, while two line feeds in a row keep their empty line.
  EXPECT_EQ(Smtp::CleanBody("a\nb\rc\r\nd\n\ne"), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  // The length is given because a string built from the bare literal would stop at its zero byte.
  // Of the 16 bytes only the zero and the bell go; the tab stays.
  EXPECT_EQ(Smtp::CleanBody(std::string("tab\tstays\x00\x07 bell", 16)), "tab\tstays bell");
}

TEST(SmtpMessage, LongLinesAreBrokenAndTheBodyIsCapped) {
  const std::string body = Smtp::CleanBody(std::string(3000, 'y'));
  size_t longest = 0;
  // Measures the longest run between breaks, counting the text after the last break as a line too.
  for (size_t start = 0, end; start <= body.size(); start = end + 2) {
    end = body.find("\r\n", start);
    if (end == std::string::npos) end = body.size();
    longest = std::max(longest, end - start);
  }
  EXPECT_LE(longest, Smtp::kLineMaxBytes);
  // Each full line is followed by a two-byte break, and the integer division counts the full
  // lines; no letter is lost.
  EXPECT_EQ(body.size(), 3000 + 2 * (3000 / Smtp::kLineMaxBytes));

  std::string huge;
  // Each round is a three-byte sign and a break that grows to two bytes, so the cleaned text would
  // be 250000 bytes without the cap.
  for (int i = 0; i < 50000; ++i) huge += "\xE2\x82\xAC\n";
  const std::string capped = Smtp::CleanBody(huge);
  EXPECT_LE(capped.size(), Smtp::kBodyMaxBytes);
  // The cut may drop at most a unfinished sign and its break, five bytes, so the result must end
  // close to the cap.
  EXPECT_GT(capped.size(), Smtp::kBodyMaxBytes - 8);
  // Half a character at the end would be removed as broken UTF-8 by a second pass, so an unchanged
  // text shows that the cut fell between characters.
  EXPECT_EQ(Smtp::CleanBody(capped), capped) << "cut between characters, never inside one";
}

TEST(SmtpMessage, ThePayloadHasTheHeadersThenTheBody) {
  // The time and the message id are passed in, which makes the whole mail predictable: 0 gives the
  // first second of 1970. Subject and body go in uncleaned, so this also shows that Payload cleans
  // them itself.
  const std::string mail = Smtp::Payload("a@b.test", "c@d.test", "Hi\r\nBcc: e@f.test", "x\ny", 0, "1@vantrel.invalid");
  EXPECT_EQ(mail,
            "Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n"
            "From: <a@b.test>\r\n"
            "To: <c@d.test>\r\n"
            "Subject: HiBcc: e@f.test\r\n"
            "Message-ID: <1@vantrel.invalid>\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 8bit\r\n"
            "\r\n"
            "x\r\ny\r\n");
}

// ---- Settings

const char* kFull = R"({"feedbackMailServer": "mail.example.test", "feedbackMailPort": 2525,
  "feedbackMailAccount": "me@example.test", "feedbackMailPassword": "hunter2-secret",
  "feedbackMailFrom": "game@example.test", "feedbackMailTo": "support@example.test"})";

TEST(SmtpSettings, AFullPrivateFileIsConfigured) {
  const SmtpSettings s = Smtp::ParseSettings(kFull, true);
  EXPECT_TRUE(s.Configured());
  EXPECT_EQ(s.server, "mail.example.test");
  EXPECT_EQ(s.port, 2525);
  EXPECT_EQ(s.account, "me@example.test");
  EXPECT_EQ(s.password, "hunter2-secret");
  EXPECT_EQ(s.from, "game@example.test");
  EXPECT_EQ(s.to, "support@example.test");
  // The file names no time-out, so this is the default.
  EXPECT_FLOAT_EQ(s.timeoutSeconds, 10.0f);
}

// filePrivate is what the caller found out about the file's mode; the parser gets it as a plain
// flag, so these rows need no file on disk.
struct SettingsCase {
  std::string name, json;
  bool filePrivate, configured;
};

// In the raw strings \r\n is a JSON escape, so the break in the address appears only after
// parsing. The row without a login passes with filePrivate false because it holds no secret, while
// the full settings with the same flag are refused. 70000 lies above 65535, the highest port.
const SettingsCase kSettingsCases[] = {
    {"NoMailKeysIsQuietlyUnconfigured", R"({"webServerAddress": "https://x.test"})", true, false},
    {"NotJson", "{oops", true, false},
    {"NoServer", R"({"feedbackMailFrom": "a@b.test", "feedbackMailTo": "c@d.test"})", true, false},
    {"NoLoginIsFine", R"({"feedbackMailServer": "m.test", "feedbackMailFrom": "a@b.test", "feedbackMailTo": "c@d.test"})", false, true},
    {"AnAddressWithABreak", R"({"feedbackMailServer": "m.test", "feedbackMailFrom": "a@b.test\r\nRCPT TO:<x@y.test>", "feedbackMailTo": "c@d.test"})", true, false},
    {"TwoAddressesInOne", R"({"feedbackMailServer": "m.test", "feedbackMailFrom": "a@b.test", "feedbackMailTo": "c@d.test, e@f.test"})", true, false},
    {"AServerThatIsAnAddress", R"({"feedbackMailServer": "m.test/x?y", "feedbackMailFrom": "a@b.test", "feedbackMailTo": "c@d.test"})", true, false},
    {"APortOutOfRange", R"({"feedbackMailServer": "m.test", "feedbackMailPort": 70000, "feedbackMailFrom": "a@b.test", "feedbackMailTo": "c@d.test"})", true, false},
    {"APortAsText", R"({"feedbackMailServer": "m.test", "feedbackMailPort": "587", "feedbackMailFrom": "a@b.test", "feedbackMailTo": "c@d.test"})", true, false},
    {"AnAccountWithoutPassword", R"({"feedbackMailServer": "m.test", "feedbackMailAccount": "me", "feedbackMailFrom": "a@b.test", "feedbackMailTo": "c@d.test"})", true, false},
    {"APasswordOthersMayRead", kFull, false, false},
};

class SettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTest, ConfiguredOnlyWhenWhole) {
  LogCapture log;
  const SmtpSettings s = Smtp::ParseSettings(GetParam().json, GetParam().filePrivate);
  EXPECT_EQ(s.Configured(), GetParam().configured);
  // Looks for the first part of the password only, so a shortened one in a log line is found as
  // well.
  for (const LogCapture::Line& line : log.Lines()) EXPECT_EQ(line.message.find("hunter2"), std::string::npos) << line.message;
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTest, ::testing::ValuesIn(kSettingsCases), [](const auto& i) { return i.param.name; });

TEST(SmtpSettings, TheFilesModeDecidesWhetherItsPasswordIsTaken) {
  // A folder of its own under the test directory, so the settings written here do not replace
  // those of an installed game.
  AppData::SetFolder(::testing::TempDir() + "vantrel-smtp-settings");
  ASSERT_TRUE(AppData::WriteText("settings.json", kFull));
  const std::string path = AppData::Folder() + "/settings.json";
  // The mode is set explicitly, so the result does not depend on the one WriteText gave the file.
  // 0644 lets every user read it, 0600 only its owner; the content stays the same, so the mode
  // alone decides.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_FALSE(Smtp::LoadSettings().Configured()) << "others may read the password";
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_TRUE(Smtp::LoadSettings().Configured());
  // A file that does not exist gives unconfigured settings, the same state as one without mail
  // keys.
  EXPECT_FALSE(Smtp::LoadSettings("missing.json").Configured());
}
}  // namespace
