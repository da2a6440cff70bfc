#include "platform/ui/Picture.h"

#include <QBitmap>

namespace platform {

Picture::Picture(const QPixmap& pixmap) : data_(std::make_shared<Data>()) {
  data_->pixmap = pixmap;
}

Picture Picture::Load(const QString& path) {
  QPixmap pixmap;
  if (!pixmap.load(path)) return {};
  return Picture(pixmap);
}

int Picture::Width() const { return IsNull() ? 0 : data_->pixmap.width(); }
int Picture::Height() const { return IsNull() ? 0 : data_->pixmap.height(); }

void Picture::SetTransparent(bool whiteIsTransparent) {
  if (data_) data_->transparent = whiteIsTransparent;
}

QPixmap Picture::pixmap() const {
  if (IsNull()) return {};
  if (!data_->transparent) return data_->pixmap;
  if (data_->drawn.isNull()) {
    data_->drawn = data_->pixmap;
    data_->drawn.setMask(data_->pixmap.createMaskFromColor(Qt::white, Qt::MaskInColor));
  }
  return data_->drawn;
}

}  // namespace platform
