// The wire form of a message: header lines, an empty line, the body, every
// line ended by CR LF as SMTP requires.
#include "platform/net/EmailMessage.h"

#include <QByteArray>
#include <QDateTime>

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// SMTP's limit on a line, without its CR LF.
constexpr std::size_t kLongestLine = 998;
// Where header and encoded lines are broken, as mail readers expect.
constexpr std::size_t kFoldAt = 76;

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The body's lines, whatever ends them: CR LF, a lone CR (the event log's
// records) or a lone LF. A final line end ends the last line.
std::vector<std::string_view> bodyLines(std::string_view body) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\r' && body[i] != '\n') continue;
    lines.push_back(body.substr(start, i - start));
    if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < body.size()) lines.push_back(body.substr(start));
  return lines;
}

bool needsQuotedPrintable(const std::vector<std::string_view>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
    return line.size() > kLongestLine || !isAscii(line);
  });
}

char hexDigit(int value) { return "0123456789ABCDEF"[value & 0xf]; }

// One line in quoted-printable (RFC 2045): soft breaks keep each encoded
// line within 76 characters; blanks at the end of a line are encoded.
void appendQuotedPrintable(std::string& out, std::string_view line) {
  std::size_t column = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const bool last = i + 1 == line.size();
    const bool literal =
        (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last);
    const std::size_t width = literal ? 1 : 3;
    if (column + width > kFoldAt - 1) {
      out += '=';
      out += kLineEnd;
      column = 0;
    }
    if (literal) {
      out += static_cast<char>(byte);
    } else {
      out += '=';
      out += hexDigit(byte >> 4);
      out += hexDigit(byte);
    }
    column += width;
  }
  out += kLineEnd;
}

// A header text outside ASCII as RFC 2047 encoded words, each whole UTF-8
// characters in base64, folded onto continuation lines.
std::string encodedWords(std::string_view text) {
  constexpr std::size_t kChunk = 45;  // 60 base64 characters per word
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(start + kChunk, text.size());
    // Never split a UTF-8 sequence: back up to the start of a character.
    while (end < text.size() && end > start + 1 &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
      --end;
    if (!out.empty()) out += "\r\n ";
    const QByteArray chunk(text.data() + start, static_cast<qsizetype>(end - start));
    out += "=?UTF-8?B?" + chunk.toBase64().toStdString() + "?=";
    start = end;
  }
  return out;
}

std::string headerText(std::string_view value) {
  return isAscii(value) ? std::string(value) : encodedWords(value);
}

// "To: a, b, ..." folded before an address that would pass column 76.
std::string toHeader(const std::vector<std::string>& recipients) {
  std::string header = "To:";
  std::size_t column = header.size();
  bool first = true;
  for (const std::string& recipient : recipients) {
    if (recipient.empty() || !recipientProblem(recipient).empty()) continue;
    const std::string piece = (first ? " " : ", ") + recipient;
    if (!first && column + piece.size() > kFoldAt) {
      header += ",\r\n ";
      header += recipient;
      column = recipient.size() + 1;
    } else {
      header += piece;
      column += piece.size();
    }
    first = false;
  }
  return header;
}

}  // namespace

std::string EmailMessage::wireText(const std::string& dateHeader,
                                   const std::string& messageId) const {
  const std::vector<std::string_view> lines = bodyLines(BodyPlainText);
  const bool quoted = needsQuotedPrintable(lines);

  std::string text;
  const auto appendLine = [&text](std::string_view line) {
    text += line;
    text += kLineEnd;
  };
  appendLine("Date: " + dateHeader);
  appendLine("From: " + FromAddress);
  appendLine(toHeader(Recipients()));
  appendLine("Subject: " + headerText(Subject));
  appendLine("Message-ID: <" + messageId + ">");
  appendLine("MIME-Version: 1.0");
  appendLine("Content-Type: text/plain; charset=UTF-8");
  appendLine(quoted ? "Content-Transfer-Encoding: quoted-printable"
                    : "Content-Transfer-Encoding: 7bit");
  for (const auto& [name, value] : Headers.all()) appendLine(name + ": " + headerText(value));
  text += kLineEnd;

  for (std::string_view line : lines) {
    if (quoted) {
      appendQuotedPrintable(text, line);
    } else {
      appendLine(line);
    }
  }
  return text;
}

std::string emailDateNow() {
  return QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString();
}

}  // namespace platform
