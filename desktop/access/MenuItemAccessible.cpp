/*
 * Gives the actions of the two colour menus an accessible interface of their own. The factory
 * function at the end accepts an action by the name of the menu that holds it and wraps it in an
 * object that keeps no copy of its state: each query reads the action and its menu afresh, so
 * texts, visibility and submenu changes show at once. A submenu is the item's single child, and
 * the actions offered to assistive tools act on the real action or its menu.
 */
#include "MenuItemAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QRegularExpression>

namespace {

// An action may be associated with several objects, such as a button as well as a menu; the first
// menu found counts as the owner, and null means that it is in no menu.
QMenu* OwnerMenu(const QAction& action) {
    for (QObject* owner : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            return menu;
        }
    }
    return nullptr;
}

bool IsColourMenu(const QMenu* menu) {
    return menu != nullptr && (menu->objectName() == QStringLiteral("colourCopyMenu") ||
                               menu->objectName() == QStringLiteral("colourHistoryMenu"));
}

class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction& action) : action_(&action) {}

    // Turns false when the action is deleted and also when it is taken out of its menu, since
    // place and visibility are told relative to that menu.
    bool isValid() const override { return action_ != nullptr && owner() != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QMenu* menu = owner();
        return menu != nullptr ? menu->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner());
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    // Compares the underlying objects rather than the interface pointers, and answers -1 for
    // anything but this item's submenu.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu()
                   ? 0
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            // Drops the mnemonic marker, so that "&Copy" is read as "Copy".
            return QString(action_->text()).remove(QLatin1Char('&'));
        case QAccessible::Description:
            return description();
        case QAccessible::Accelerator:
            return action_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override {
        QMenu* menu = owner();
        if (menu == nullptr) {
            return {};
        }
        // The geometry is in the menu's own coordinates; only the corner needs mapping to the
        // screen, as the size stays the same.
        const QRect local = menu->actionGeometry(action_);
        return {menu->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        QMenu* menu = owner();
        // An action keeps its own visible flag while its menu is closed, so the menu is asked as
        // well.
        state.invisible = menu == nullptr || !menu->isVisible() || !action_->isVisible();
        state.focused = menu != nullptr && menu->activeAction() == action_;
        state.focusable = !action_->isSeparator();
        state.disabled = action_->isSeparator() || !action_->isEnabled();
        if (QMenu* submenu = action_->menu()) {
            state.expandable = true;
            state.expanded = submenu->isVisible();
            state.collapsed = !submenu->isVisible();
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast moves the pointer to the action base. With two base classes, a bare this
        // returned as void* could point at the wrong one.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (action_->isSeparator()) {
            return {};
        }
        // An item with a submenu offers ShowMenu and a plain item Press; a separator has already
        // been given an empty list.
        return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        QMenu* menu = owner();
        if (!action_->isEnabled() || menu == nullptr) {
            return;
        }
        if (name == pressAction()) {
            action_->trigger();
        } else if (name == showMenuAction()) {
            menu->setActiveAction(action_);
            menu->popup(menu->mapToGlobal(menu->actionGeometry(action_).topRight()), action_);
        }
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    // Looked up on each call instead of stored, so it follows an action that changes menus and
    // never holds a menu that is gone.
    QMenu* owner() const { return action_ != nullptr ? OwnerMenu(*action_) : nullptr; }

    QString description() const {
        if (QMenu* submenu = action_->menu()) {
            return QStringLiteral("→で開く。") + submenu->accessibleDescription();
        }
        // "#RRGGBB  N.NN:1", an entry of the history.
        static const QRegularExpression entry(QStringLiteral("^#[0-9A-F]{6}  (\\d+\\.\\d\\d:1)$"));
        // The ratio is cut out of the item's text: "#FF8800  2.39:1" matches and captures
        // "2.39:1". Both spaces, capital hex digits and two decimals are required, so a change to
        // the entries' format must be made here too, or their description becomes empty.
        const QRegularExpressionMatch match = entry.match(action_->text());
        if (match.hasMatch()) {
            return QStringLiteral("選ぶとこの色になる。%1 は現在の色とのコントラスト比")
                .arg(match.captured(1));
        }
        return {};
    }

    // Becomes null by itself when the action is deleted, which matters because the cached
    // interface does not own the action.
    QPointer<QAction> action_;
};

} // namespace

QAccessibleInterface* ColourMenuItemAccessibleFor(QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    // Null lets the calling factory go on to its other kinds of object. The menu needs its object
    // name before its items are first asked about, as the name is checked only when the interface
    // is made.
    if (action == nullptr || !IsColourMenu(OwnerMenu(*action))) {
        return nullptr;
    }
    return new MenuItemAccessible(*action); // Qt's cache owns it
}
