#include "platform/net/EmailMessage.h"
#include "platform/net/SMTPSocketTransfer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::EmailMessage;

EmailMessage alert() {
  EmailMessage message;
  message.FromAddress = "me@example.org, you@example.net";
  message.Subject = "Vorsel Log Alert";
  message.BodyPlainText =
      "\r12/17/24 - 6:00 AM\tXTerm\tbash\tBlocked\r12/17/24 - 6:01 AM\tXTerm\tbash\tPassed";
  message.Headers.AppendHeader("X-Mailer", "Vorsel Log Mailer");
  message.AddRecipient("me@example.org");
  message.AddRecipient("");
  message.AddRecipient("Ann <you@example.net>");
  return message;
}

std::string headersOf(const std::string& wire) { return wire.substr(0, wire.find("\r\n\r\n") + 2); }
std::string bodyOf(const std::string& wire) { return wire.substr(wire.find("\r\n\r\n") + 4); }

TEST(EmailMessage, WireTextHasTheHeadersAndCrLfLines) {
  const std::string wire = alert().wireText("Tue, 17 Dec 2024 06:00:00 +0000", "id@example.org");
  EXPECT_EQ(headersOf(wire),
            "Date: Tue, 17 Dec 2024 06:00:00 +0000\r\n"
            "From: me@example.org, you@example.net\r\n"
            "To: me@example.org, Ann <you@example.net>\r\n"
            "Subject: Vorsel Log Alert\r\n"
            "Message-ID: <id@example.org>\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 7bit\r\n"
            "X-Mailer: Vorsel Log Mailer\r\n");
  // The log's carriage returns become line ends; its first record follows an
  // empty line, as the log begins with a carriage return.
  EXPECT_EQ(bodyOf(wire),
            "\r\n12/17/24 - 6:00 AM\tXTerm\tbash\tBlocked\r\n"
            "12/17/24 - 6:01 AM\tXTerm\tbash\tPassed\r\n");
}

TEST(EmailMessage, EnvelopeTakesBareAddresses) {
  const EmailMessage message = alert();
  EXPECT_EQ(message.envelopeSender(), "me@example.org");
  EXPECT_EQ(message.envelopeRecipients(),
            (std::vector<std::string>{"me@example.org", "you@example.net"}));
  EXPECT_EQ(platform::bareAddress("  Ann Example <ann@example.org> "), "ann@example.org");
  EXPECT_EQ(platform::bareAddress(" ann@example.org\t"), "ann@example.org");
}

TEST(EmailMessage, EveryLineEndBecomesCrLf) {
  EmailMessage message = alert();
  message.BodyPlainText = "one\ntwo\r\nthree\rfour\n";
  EXPECT_EQ(bodyOf(message.wireText("d", "i")), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST(EmailMessage, TextOutsideAsciiOrLongLinesIsEncoded) {
  EmailMessage message = alert();
  message.Subject = "Protokoll für Jürgen";
  message.BodyPlainText = "Grüße " + std::string(100, 'x') + " =\r" + std::string(1200, 'y');
  const std::string wire = message.wireText("d", "i");
  EXPECT_NE(headersOf(wire).find("Subject: =?UTF-8?B?UHJvdG9rb2xsIGbDvHIgSsO8cmdlbg==?=\r\n"),
            std::string::npos);
  EXPECT_NE(headersOf(wire).find("Content-Transfer-Encoding: quoted-printable\r\n"),
            std::string::npos);
  const std::string body = bodyOf(wire);
  EXPECT_EQ(body.substr(0, 14), "Gr=C3=BC=C3=9F");
  EXPECT_NE(body.find(" =3D\r\n"), std::string::npos) << "a blank before a line end is kept";
  std::size_t start = 0;
  while (start < body.size()) {
    const std::size_t end = body.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 76u) << "encoded lines stay short";
    start = end + 2;
  }
}

// Values from outside must never add header lines or SMTP commands.
TEST(EmailMessage, ValuesThatWouldBreakTheirLineAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(EmailMessage&);
  };
  const Case cases[] = {
      {"subject with CR LF", [](EmailMessage& m) { m.Subject = "Hi\r\nBcc: spy@example.com"; }},
      {"subject with LF", [](EmailMessage& m) { m.Subject = "Hi\nBcc: spy@example.com"; }},
      {"sender with CR", [](EmailMessage& m) { m.FromAddress = "me@example.org\rRCPT TO:<x@y>"; }},
      {"header value with CR LF",
       [](EmailMessage& m) { m.Headers.AppendHeader("X-Note", "a\r\nBcc: spy@example.com"); }},
      {"header name with a colon", [](EmailMessage& m) { m.Headers.AppendHeader("X-A:B", "c"); }},
      {"a header the socket writes",
       [](EmailMessage& m) { m.Headers.AppendHeader("to", "spy@example.com"); }},
      {"a second subject", [](EmailMessage& m) { m.Headers.AppendHeader("SUBJECT", "x"); }},
      {"no sender", [](EmailMessage& m) { m.FromAddress = " "; }},
      {"sender of two words", [](EmailMessage& m) { m.FromAddress = "Ann Example"; }},
      {"no recipient",
       [](EmailMessage& m) {
         EmailMessage unaddressed;
         unaddressed.FromAddress = m.FromAddress;
         m = unaddressed;
       }},
      {"only empty recipients",
       [](EmailMessage& m) {
         EmailMessage unaddressed;
         unaddressed.FromAddress = m.FromAddress;
         unaddressed.AddRecipient(" ");
         m = unaddressed;
       }},
      {"only refused recipients",
       [](EmailMessage& m) {
         EmailMessage unaddressed;
         unaddressed.FromAddress = m.FromAddress;
         unaddressed.AddRecipient("a@b.org\nRSET");
         m = unaddressed;
       }},
      {"body with NUL", [](EmailMessage& m) { m.BodyPlainText.push_back('\0'); }},
  };
  ASSERT_EQ(alert().problem(), "");
  for (const Case& c : cases) {
    EmailMessage message = alert();
    c.spoil(message);
    EXPECT_NE(message.problem(), "") << c.what;
  }
}

// A recipient that would break its line, or is not one address, is left
// out of the To header and the envelope; the others keep the message.
TEST(EmailMessage, RecipientsThatWouldBreakTheirLineAreLeftOut) {
  EmailMessage message = alert();
  message.AddRecipient("a@b.org\r\nRCPT TO:<spy@example.com>");
  message.AddRecipient("a@b.org> RSET");
  message.AddRecipient("Bob <bob@example.org>");
  EXPECT_EQ(message.problem(), "");
  EXPECT_EQ(message.envelopeRecipients(),
            (std::vector<std::string>{"me@example.org", "you@example.net", "bob@example.org"}));
  using Refusal = platform::SMTPRecipientRefusal;
  EXPECT_EQ(message.refusedRecipients(),
            (std::vector<Refusal>{
                {"a@b.org\r\nRCPT TO:<spy@example.com>",
                 "the address holds a line break or control character"},
                {"a@b.org> RSET", "not one address"},
            }));
  EXPECT_NE(headersOf(message.wireText("d", "i"))
                .find("To: me@example.org, Ann <you@example.net>, Bob <bob@example.org>\r\n"),
            std::string::npos);
}

TEST(SMTPSocketTransfer, ServerAddressesBecomeUrlsOnlyWhenTheyAreHosts) {
  struct Case {
    std::string address;
    int port;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"mail.example.org", 25, "smtp://mail.example.org:25"},
      {"127.0.0.1", 2525, "smtp://127.0.0.1:2525"},
      {"::1", 587, "smtp://[::1]:587"},
      {"[::1]", 587, "smtp://[::1]:587"},
      {"smtp.example.org", 465, "smtps://smtp.example.org:465"},
      {"", 25, std::nullopt},
      {"mail.example.org", 0, std::nullopt},
      {"mail.example.org", 65536, std::nullopt},
      {"evil.example.org/path", 25, std::nullopt},
      {"user:pw@mail.example.org", 25, std::nullopt},
      {"mail.example.org?x=1", 25, std::nullopt},
      {"mail example.org", 25, std::nullopt},
      {"-oProxyCommand", 25, std::nullopt},
      {"::1]/x", 25, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::smtpUrl(c.address, c.port), c.url) << c.address;
}

}  // namespace
