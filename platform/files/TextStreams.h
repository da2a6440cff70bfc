#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile;

// A text file read whole when it is opened; bytes come back as they are, with
// no encoding conversion. A default-made stream is nil (the class library's
// Nil): reading from it throws NilObjectException.
class TextInputStream {
 public:
  TextInputStream() = default;
  // Text files the programs read are settings and lists, far below this.
  static constexpr std::size_t kDefaultLimit = 16 * 1024 * 1024;

  // The stream of the regular file at path, of at most limit bytes; nil when
  // it cannot be read (errorCode, when given, receives the errno). A FIFO or
  // device in the file's place is refused without blocking.
  static TextInputStream open(const std::string& path, int* errorCode = nullptr,
                              std::size_t limit = kDefaultLimit);

  explicit operator bool() const { return open_; }

  // The next line without its end; a line ends at CR, LF or CR LF, and a last
  // line needs no end. Past the end: an empty text.
  std::string ReadLine();
  // Everything not read yet.
  std::string ReadAll();
  // True once everything has been read. (EOF is a C macro, hence the name.)
  bool EndOfFile() const;
  // Releases the content; later reads give empty texts.
  void Close();

 private:
  void requireOpen() const;

  std::string bytes_;
  std::size_t position_ = 0;
  bool open_ = false;
};

// A text file written whole: the content goes to a temporary file beside the
// target and replaces the target atomically at Close, with the mode of the file
// it replaces (a new file gets 0666 less the umask). A stream that goes away
// without Close commits as well, unless it goes away while an exception unwinds
// the stack: then the old file stays. A default-made stream is nil: writing to
// it throws NilObjectException.
class TextOutputStream {
 public:
  TextOutputStream();
  // The stream that will replace the file at path; nil when its temporary file
  // cannot be created (errorCode, when given, receives the errno).
  static TextOutputStream create(const std::string& path, int* errorCode = nullptr);
  TextOutputStream(TextOutputStream&& other) noexcept;
  TextOutputStream& operator=(TextOutputStream&& other) noexcept;
  ~TextOutputStream();

  explicit operator bool() const { return file_ != nullptr; }

  void Write(std::string_view text);
  // The text and a line end ("\n").
  void WriteLine(std::string_view text);
  // Puts the file in place; false when that failed (LastError says why; the old
  // file is then unchanged). Closing again does nothing.
  bool Close();

  int LastErrorCode() const { return lastErrorCode_; }
  const std::string& LastError() const { return lastError_; }

 private:
  void requireOpen() const;

  std::unique_ptr<AtomicFile> file_;
  bool closed_ = false;
  int uncaughtAtCreation_ = 0;
  int lastErrorCode_ = 0;
  std::string lastError_;
};

}  // namespace platform
