#include "locker/blockscreen/BlockMessage.h"

#include "locker/blockscreen/BlockScreenTexts.h"
#include "platform/ui/StaticText.h"

#include <QFontMetrics>

#include <climits>

namespace locker {
namespace {

constexpr int kLayoutSize = 12;
constexpr int kSmallestSize = 9;

// Whether the wrapped text stays inside the label: no line wider than it (a
// word too long to wrap would be cut at the side) and no more lines than it holds.
bool fits(const platform::StaticText& label, const QString& text) {
  const QFontMetrics metrics(label.font());
  const QRect needed = metrics.boundingRect(QRect(0, 0, label.width(), INT_MAX),
                                            Qt::AlignHCenter | Qt::TextWordWrap, text);
  return needed.width() <= label.width() && needed.height() <= label.height();
}

}  // namespace

QString blockMessage(const QString& name) { return QString::fromUtf8(kBlockMessage).arg(name); }

void showBlockMessage(platform::StaticText& label, const QString& name) {
  QString text = blockMessage(name);
  for (int size = kLayoutSize; size >= kSmallestSize; --size) {
    label.SetTextSize(size);
    if (fits(label, text)) break;
  }
  const QFontMetrics metrics(label.font());
  for (int room = label.width(); !fits(label, text) && room > 0; room -= 10)
    text = blockMessage(metrics.elidedText(name, Qt::ElideMiddle, room));
  label.SetText(text);
}

}  // namespace locker
