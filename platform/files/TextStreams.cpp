#include "platform/files/TextStreams.h"

#include "platform/core/Errors.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedRead.h"

#include <exception>

namespace platform {

// ---- TextInputStream ----

TextInputStream TextInputStream::open(const std::string& path, int* errorCode, std::size_t limit) {
  ReadResult read = readRegularFile(path, limit);
  if (errorCode != nullptr) *errorCode = read.errorCode;
  if (!read) return TextInputStream();
  TextInputStream stream;
  stream.bytes_ = std::move(read.bytes);
  stream.open_ = true;
  return stream;
}

void TextInputStream::requireOpen() const {
  if (!open_) throw NilObjectException();
}

std::string TextInputStream::ReadLine() {
  requireOpen();
  if (position_ >= bytes_.size()) return {};
  const std::size_t end = bytes_.find_first_of("\r\n", position_);
  if (end == std::string::npos) {
    std::string line = bytes_.substr(position_);
    position_ = bytes_.size();
    return line;
  }
  std::string line = bytes_.substr(position_, end - position_);
  position_ = end + 1;
  if (bytes_[end] == '\r' && position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  return line;
}

std::string TextInputStream::ReadAll() {
  requireOpen();
  std::string rest = position_ < bytes_.size() ? bytes_.substr(position_) : std::string();
  position_ = bytes_.size();
  return rest;
}

bool TextInputStream::EndOfFile() const {
  requireOpen();
  return position_ >= bytes_.size();
}

void TextInputStream::Close() {
  requireOpen();
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
}

// ---- TextOutputStream ----

TextOutputStream::TextOutputStream() = default;

TextOutputStream TextOutputStream::create(const std::string& path, int* errorCode) {
  TextOutputStream stream;
  auto file = std::make_unique<AtomicFile>(path);
  if (errorCode != nullptr) *errorCode = file->result().errorCode;
  if (!file->ok()) return stream;
  stream.file_ = std::move(file);
  stream.uncaughtAtCreation_ = std::uncaught_exceptions();
  return stream;
}

TextOutputStream::TextOutputStream(TextOutputStream&& other) noexcept = default;
TextOutputStream& TextOutputStream::operator=(TextOutputStream&& other) noexcept = default;

TextOutputStream::~TextOutputStream() {
  if (file_ && !closed_ && std::uncaught_exceptions() <= uncaughtAtCreation_) Close();
}

void TextOutputStream::requireOpen() const {
  if (!file_) throw NilObjectException();
  if (closed_) throw RuntimeError("The text stream is closed");
}

void TextOutputStream::Write(std::string_view text) {
  requireOpen();
  file_->write(text);
}

void TextOutputStream::WriteLine(std::string_view text) {
  requireOpen();
  file_->write(text);
  file_->write("\n");
}

bool TextOutputStream::Close() {
  if (!file_) throw NilObjectException();
  if (closed_) return lastErrorCode_ == 0;
  closed_ = true;
  const bool done = file_->commit(modeForReplacing(file_->targetPath()));
  lastErrorCode_ = file_->result().errorCode;
  lastError_ = file_->result().error;
  return done;
}

}  // namespace platform
