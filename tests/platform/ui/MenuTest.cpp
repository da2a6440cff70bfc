#include "UiTest.h"

#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

using namespace platform;

namespace {

struct TestMenus {
  MenuBar bar;
  MenuItem& file = bar.Append("FileMenu", "&File");
  MenuItem& quit = file.Append("FileQuit", "Quit", "Cmd+Q", MenuRole::Quit);
  MenuItem& edit = bar.Append("EditMenu", "&Edit");
  MenuItem& undo = edit.Append("EditUndo", "&Undo", "Cmd+Z");
  MenuItem& line = edit.Append("EditSeparator", "-");
  MenuItem& about = edit.Append("AboutMenu", "About Quillmark...");
};

TEST_F(UiTest, MenuItemsAreFoundByNameAndShortcutsMapCmdToCtrl) {
  TestMenus menus;
  EXPECT_EQ(menus.bar.Find("FileQuit"), &menus.quit);
  EXPECT_EQ(menus.edit.Child("AboutMenu"), &menus.about);
  EXPECT_EQ(menus.file.Child("AboutMenu"), nullptr);
  EXPECT_EQ(menus.bar.Find("Nothing"), nullptr);
  EXPECT_EQ(menus.quit.action()->shortcut(), QKeySequence("Ctrl+Q"));
  menus.undo.SetShortcut("Z");
  EXPECT_EQ(menus.undo.action()->shortcut(), QKeySequence("Ctrl+Z"));
  menus.undo.SetShortcut("Cmd+Option+Z");
  EXPECT_EQ(menus.undo.action()->shortcut(), QKeySequence("Ctrl+Alt+Z"));
  EXPECT_TRUE(menus.line.IsSeparator());
  EXPECT_EQ(menus.edit.Count(), 3);
}

// What a menu hands its style for one of its items.
class StyledMenu : public QMenu {
 public:
  QStyleOptionMenuItem optionFor(QAction* action) {
    addAction(action);
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option;
  }
};

TEST_F(UiTest, ASeparatorIsDrawnAsALineWithoutItsDash) {
  TestMenus menus;
  StyledMenu menu;
  const QStyleOptionMenuItem option = menu.optionFor(menus.line.action());
  EXPECT_EQ(option.menuItemType, QStyleOptionMenuItem::Separator);
  EXPECT_TRUE(option.text.isEmpty()) << option.text.toStdString();
  EXPECT_EQ(menus.line.Caption(), "-");

  menus.line.SetCaption("Recent");
  EXPECT_FALSE(menus.line.IsSeparator());
  EXPECT_EQ(menu.optionFor(menus.line.action()).text, "Recent");
}

TEST_F(UiTest, EveryWindowShowsTheOneMenuBarIncludingMenusAddedLater) {
  TestMenus menus;
  Window& first = openWindow<Window>();
  Window& second = openWindow<Window>();
  first.SetMenuBar(&menus.bar);
  second.SetMenuBar(&menus.bar);
  menus.bar.Append("HelpMenu", "&Help");
  for (Window* window : {&first, &second}) {
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_EQ(bar->actions()[0], menus.file.action());
    EXPECT_EQ(bar->actions()[2]->text(), "&Help");
  }
}

TEST_F(UiTest, ACommandGoesToTheWindowThenToTheItemThenToItsRole) {
  TestMenus menus;
  int quitAsked = 0;
  app().cancelClose = [&] {
    ++quitAsked;
    return true;  // keep the test program running
  };
  QStringList handled;
  bool itemTakes = true;
  menus.quit.Action = [&] {
    handled.push_back("item");
    return itemTakes;
  };
  menus.quit.Trigger();
  itemTakes = false;
  menus.quit.Trigger();
  EXPECT_EQ(handled, QStringList({"item", "item"}));
  EXPECT_EQ(quitAsked, 1);

  Window& win = openWindow<Window>();
  win.AddMenuHandler("FileQuit", [&] {
    handled.push_back("window");
    return true;
  });
  EXPECT_TRUE(win.HandleMenuItem("FileQuit"));
  EXPECT_FALSE(win.HandleMenuItem("EditUndo"));
}

TEST_F(UiTest, OpeningAMenuEnablesAutoEnabledItemsAndLeavesTheRestToTheWindow) {
  TestMenus menus;
  menus.about.SetAutoEnable(false);
  menus.about.SetEnabled(true);
  QMenu* editMenu = menus.edit.action()->menu();
  ASSERT_NE(editMenu, nullptr);
  menus.undo.SetEnabled(false);
  emit editMenu->aboutToShow();
  EXPECT_TRUE(menus.undo.Enabled());
  EXPECT_FALSE(menus.about.Enabled());
}

}  // namespace
