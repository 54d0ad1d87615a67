// The feedback mail handed to the player's mail app: what a player typed stays text in the
// address (no extra header, recipient or parameter), and a bad recipient gives no address.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/net/MailtoUrl.h"

namespace {
struct MailtoCase {
  std::string name, to, subject, body, url;
};
void PrintTo(const MailtoCase& c, std::ostream* os) { *os << c.name; }

const MailtoCase kCases[] = {
    {"PlainMail", "support@example.org", "Rating 5", "Nice game",
     "mailto:support@example.org?subject=Rating%205&body=Nice%20game"},
    {"TypedSeparatorsStayText", "support@example.org", "a&cc=x@evil.test", "?#&body=",
     "mailto:support@example.org?subject=a%26cc%3Dx%40evil.test&body=%3F%23%26body%3D"},
    {"SubjectBreaksGoBodyBreaksAreCrLf", "support@example.org", "Jo\r\nBcc: x@evil.test", "one\ntwo",
     "mailto:support@example.org?subject=JoBcc%3A%20x%40evil.test&body=one%0D%0Atwo"},
    {"Utf8IsEncodedByBytes", "support@example.org", "\xC3\xA9t\xC3\xA9", "",
     "mailto:support@example.org?subject=%C3%A9t%C3%A9&body="},
    {"TwoRecipientsRefused", "a@example.org,b@example.org", "s", "b", ""},
    {"NoRecipientRefused", "", "s", "b", ""},
    {"RecipientWithQueryRefused", "a@example.org?cc=x@evil.test", "s", "b", ""},
};

class MailtoUrlTest : public ::testing::TestWithParam<MailtoCase> {};

TEST_P(MailtoUrlTest, Built) {
  const MailtoCase& c = GetParam();
  EXPECT_EQ(Smtp::MailtoUrl(c.to, c.subject, c.body), c.url);
}

INSTANTIATE_TEST_SUITE_P(Mails, MailtoUrlTest, ::testing::ValuesIn(kCases), [](const auto& i) { return i.param.name; });
}  // namespace
