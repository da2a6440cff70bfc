#include "platform/ui/MenuItem.h"

#include "platform/core/Application.h"
#include "platform/core/Errors.h"
#include "platform/ui/Window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>

namespace platform {

namespace {

QKeySequence keySequence(const QString& shortcut) {
  QString text = shortcut.trimmed();
  if (text.isEmpty()) return {};
  if (text.size() == 1) return QKeySequence(QStringLiteral("Ctrl+") + text.toUpper());
  static const QRegularExpression command(QStringLiteral("\\b(Cmd|Command)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression option(QStringLiteral("\\b(Option|Opt)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
  text.replace(command, QStringLiteral("Ctrl"));
  text.replace(option, QStringLiteral("Alt"));
  return QKeySequence(text, QKeySequence::PortableText);
}

}  // namespace

MenuItem::MenuItem(const QString& name, const QString& caption, const QString& shortcut,
                   MenuRole role)
    : name_(name), role_(role), action_(std::make_unique<QAction>()) {
  action_->setObjectName(name);
  SetCaption(caption);
  SetShortcut(shortcut);
  QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Trigger(); });
}

MenuItem::~MenuItem() = default;

QString MenuItem::Caption() const { return IsSeparator() ? QStringLiteral("-") : action_->text(); }

void MenuItem::SetCaption(const QString& caption) {
  const bool separator = caption == QLatin1String("-");
  action_->setSeparator(separator);
  // Styles draw a separator's text beside its line (as a section title), so
  // the "-" that marks it is not handed on.
  action_->setText(separator ? QString() : caption);
}

void MenuItem::SetShortcut(const QString& shortcut) {
  shortcut_ = shortcut;
  action_->setShortcut(keySequence(shortcut));
}

bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

bool MenuItem::Checked() const { return action_->isChecked(); }

bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::IsSeparator() const { return action_->isSeparator(); }

void MenuItem::makeMenu() {
  if (submenu_) return;
  submenu_ = std::make_unique<QMenu>();
  submenu_->setObjectName(name_);
  action_->setMenu(submenu_.get());
  QObject::connect(submenu_.get(), &QMenu::aboutToShow, submenu_.get(),
                   [this] { prepareToShow(); });
}

MenuItem& MenuItem::Append(const QString& name, const QString& caption, const QString& shortcut,
                           MenuRole role) {
  makeMenu();
  children_.push_back(std::make_unique<MenuItem>(name, caption, shortcut, role));
  MenuItem& child = *children_.back();
  submenu_->addAction(child.action());
  return child;
}

MenuItem& MenuItem::Item(int index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException();
  return *children_[static_cast<size_t>(index)];
}

MenuItem* MenuItem::Child(const QString& name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
  }
  return nullptr;
}

MenuItem* MenuItem::Find(const QString& name) {
  if (name_ == name) return this;
  for (const auto& child : children_) {
    if (MenuItem* found = child->Find(name)) return found;
  }
  return nullptr;
}

void MenuItem::Remove(int index) {
  Item(index);  // bounds check
  children_.erase(children_.begin() + index);
}

void MenuItem::Trigger() {
  Window* window = Window::Frontmost();
  if (window != nullptr && window->HandleMenuItem(name_)) return;
  if (Action()) return;
  if (role_ == MenuRole::Quit) {
    if (Application* application = Application::instance()) application->Quit();
  }
}

void MenuItem::prepareToShow() {
  for (const auto& child : children_) {
    if (!child->IsSeparator()) child->SetEnabled(child->autoEnable_);
  }
  if (Window* window = Window::Frontmost()) window->UpdateMenus();
}

}  // namespace platform
