#include "platform/ui/StatusItem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <stdexcept>
#include <vector>

namespace {

using platform::StatusItem;

// The menu the locker builds: Show (off), Hide, a separator, Quit.
struct LockerMenu {
  StatusItem item;
  StatusItem::MenuItem& show = item.addItem("Show", false);
  StatusItem::MenuItem& hide = item.addItem("Hide");
  int separator = (item.addSeparator(), 0);
  StatusItem::MenuItem& quit = item.addItem("Quit");
  std::vector<std::string> chosen;

  LockerMenu() {
    show.Action = [this] { chosen.push_back("Show"); };
    hide.Action = [this] { chosen.push_back("Hide"); };
    quit.Action = [this] { chosen.push_back("Quit"); };
  }
};

TEST(StatusItem, MenuHoldsTheCommandsInOrder) {
  LockerMenu m;
  const QList<QAction*> actions = m.item.menu()->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0], m.show.action());
  EXPECT_EQ(actions[1], m.hide.action());
  EXPECT_TRUE(actions[2]->isSeparator());
  EXPECT_EQ(actions[3], m.quit.action());
  EXPECT_EQ(m.show.caption(), "Show");
  EXPECT_EQ(m.quit.caption(), "Quit");
  EXPECT_FALSE(m.show.action()->isEnabled());
  EXPECT_TRUE(m.hide.action()->isEnabled());
  EXPECT_EQ(m.item.trayIcon()->contextMenu(), m.item.menu());
}

TEST(StatusItem, ChoosingAnEnabledCommandRunsItsAction) {
  LockerMenu m;
  m.hide.action()->trigger();
  m.show.action()->trigger();  // disabled: nothing
  m.show.setEnabled(true);
  m.hide.setEnabled(false);
  m.show.action()->trigger();
  m.hide.action()->trigger();  // disabled now
  m.quit.action()->trigger();
  EXPECT_EQ(m.chosen, (std::vector<std::string>{"Hide", "Show", "Quit"}));
}

// The block screen switches the whole item off; the commands' own states set
// meanwhile are what the menu shows once it is back.
TEST(StatusItem, SwitchedOffItemRunsNoCommandAndKeepsEachItemsState) {
  LockerMenu m;
  m.item.setEnabled(false);
  EXPECT_FALSE(m.item.enabled());
  for (auto* item : {&m.show, &m.hide, &m.quit}) {
    item->action()->trigger();
    EXPECT_FALSE(item->action()->isEnabled());
  }
  m.show.setEnabled(true);
  m.hide.setEnabled(false);
  EXPECT_FALSE(m.show.action()->isEnabled());
  EXPECT_TRUE(m.show.enabled());
  EXPECT_TRUE(m.chosen.empty());

  m.item.setEnabled(true);
  EXPECT_TRUE(m.show.action()->isEnabled());
  EXPECT_FALSE(m.hide.action()->isEnabled());
  EXPECT_TRUE(m.quit.action()->isEnabled());
  m.show.action()->trigger();
  EXPECT_EQ(m.chosen, std::vector<std::string>{"Show"});
}

TEST(StatusItem, ImageBlockBecomesTheIcon) {
  StatusItem item;
  std::vector<std::uint8_t> rgba(16 * 16 * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 200;
    rgba[i + 3] = i < rgba.size() / 2 ? 255 : 0;
  }
  item.setImage(rgba, 16, 16);
  const QImage icon = item.trayIcon()->icon().pixmap(16, 16).toImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.pixelColor(0, 0), QColor(200, 0, 0, 255));
  EXPECT_EQ(icon.pixelColor(0, 15).alpha(), 0);

  EXPECT_THROW(item.setImage(rgba, 16, 15), std::invalid_argument);
  EXPECT_THROW(item.setImage({}, 0, 0), std::invalid_argument);
}

TEST(StatusItem, ALeftClickOpensTheMenuAsTheRightButtonDoes) {
  LockerMenu menu;
  // The tray host reports a left click as a Trigger activation.
  emit menu.item.trayIcon()->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(menu.item.menu()->isVisible());
  menu.item.menu()->hide();
  emit menu.item.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_FALSE(menu.item.menu()->isVisible());
}

TEST(StatusItem, ToolTipNamesTheProgramUntilSetAndVisibility) {
  StatusItem item;
  EXPECT_EQ(item.trayIcon()->toolTip(), QCoreApplication::applicationName());
  EXPECT_FALSE(item.trayIcon()->toolTip().isEmpty());
  item.setToolTip("Vorsel");
  EXPECT_EQ(item.trayIcon()->toolTip(), "Vorsel");
  EXPECT_FALSE(item.visible());
  // With no status area (offscreen) the item still keeps what it was asked.
  EXPECT_EQ(StatusItem::available(), QSystemTrayIcon::isSystemTrayAvailable());
}

}  // namespace
