#pragma once

#include <QPixmap>
#include <QString>

#include <memory>

namespace platform {

// A picture shared by reference: copies are the same picture, so a change of its
// transparency shows wherever it is drawn, and two copies compare equal.
class Picture {
 public:
  Picture() = default;  // the null picture
  explicit Picture(const QPixmap& pixmap);

  // From a Qt resource (":/...") or a file; null when it is missing or unreadable.
  static Picture Load(const QString& path);

  bool IsNull() const { return !data_ || data_->pixmap.isNull(); }
  int Width() const;
  int Height() const;

  // When set, white pixels are drawn transparent.
  bool Transparent() const { return data_ && data_->transparent; }
  void SetTransparent(bool whiteIsTransparent);

  // The picture as it is drawn.
  QPixmap pixmap() const;

  bool operator==(const Picture& other) const { return data_ == other.data_; }

 private:
  struct Data {
    QPixmap pixmap;
    bool transparent = false;
    QPixmap drawn;  // the pixmap with white masked out, made on first use
  };
  std::shared_ptr<Data> data_;
};

}  // namespace platform
