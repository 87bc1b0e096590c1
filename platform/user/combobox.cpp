// The simple combobox's widget and its procedure.
#include "combobox.h"

#include "controls.h"
#include "editcontrol.h"
#include "messagequeue.h"
#include "textcodec.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <functional>

#include <cstring>

namespace platform {
namespace {

constexpr int kEditPadding = 6;  // frame and margins around the edit part's text

// The edit part: Up, Down, Page Up and Page Down move the list's selection, as a user's.
class ComboEdit : public EditControl {
public:
    ComboEdit(HWND hWnd, QWidget *parent, QListWidget *list)
        : EditControl(hWnd, CBN_SETFOCUS, CBN_KILLFOCUS, parent), list_(list) {}

protected:
    void keyPressEvent(QKeyEvent *event) override {
        const int count = list_->count();
        const int page =
            std::max(1, list_->viewport()->height() / std::max(1, list_->sizeHintForRow(0)));
        const int row = list_->currentRow();
        int wanted = row;
        switch (event->key()) {
            case Qt::Key_Down:
                wanted = row < 0 ? 0 : row + 1;
                break;
            case Qt::Key_Up:
                wanted = row < 0 ? 0 : row - 1;
                break;
            case Qt::Key_PageDown:
                wanted = row < 0 ? 0 : row + page;
                break;
            case Qt::Key_PageUp:
                wanted = row < 0 ? 0 : row - page;
                break;
            default:
                EditControl::keyPressEvent(event);
                return;
        }
        if (count > 0) {
            list_->setCurrentRow(std::clamp(wanted, 0, count - 1));
        }
    }

private:
    QListWidget *list_;
};

// The list part. A press selects the entry under the mouse and nothing more, so that a
// selection that the program puts back in its notification stays put. The pointer's coming and
// going is told to its box.
class ComboList : public QListWidget {
public:
    ComboList(QWidget *parent, QWidget *focusTarget)
        : QListWidget(parent), focusTarget_(focusTarget) {}

    std::function<void(bool)> pointerOver;

protected:
    void enterEvent(QEnterEvent *event) override {
        QListWidget::enterEvent(event);
        if (pointerOver) {
            pointerOver(true);
        }
    }
    void leaveEvent(QEvent *event) override {
        QListWidget::leaveEvent(event);
        if (pointerOver) {
            pointerOver(false);
        }
    }

    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() != Qt::LeftButton) {
            QListWidget::mousePressEvent(event);
            return;
        }
        focusTarget_->setFocus(Qt::MouseFocusReason);
        if (QListWidgetItem *item = itemAt(event->position().toPoint())) {
            setCurrentItem(item);
        }
    }

private:
    QWidget *focusTarget_;
};

class SimpleComboBox : public QWidget {
public:
    SimpleComboBox(HWND hWnd, DWORD style, QWidget *parent)
        : QWidget(parent),
          sorted_((style & CBS_SORT) != 0),
          integralHeight_((style & CBS_NOINTEGRALHEIGHT) == 0),
          list_(new ComboList(this, this)),
          edit_(new ComboEdit(hWnd, this, list_)) {
        list_->setFocusPolicy(Qt::NoFocus);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
        list_->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
        list_->setUniformItemSizes(true);
        setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(edit_);
        QObject::connect(list_, &QListWidget::currentRowChanged, [this, hWnd](int row) {
            if (programChange_) {
                return;
            }
            ShowInEdit(row);
            NotifyParent(hWnd, CBN_SELCHANGE);
        });
        QObject::connect(edit_, &QLineEdit::textEdited,
                         [hWnd] { NotifyParent(hWnd, CBN_EDITCHANGE); });
        list_->pointerOver = [this](bool over) { Widen(over); };
    }

    QLineEdit *edit() const { return edit_; }
    QListWidget *list() const { return list_; }

    INT16 Add(const QString &text) {
        int index = list_->count();
        if (sorted_) {
            index = 0;
            while (index < list_->count() &&
                   list_->item(index)->text().compare(text, Qt::CaseInsensitive) <= 0) {
                ++index;
            }
        }
        return Insert(index, text);
    }

    INT16 Insert(int index, const QString &text) {
        if (index < 0 || index > list_->count()) {
            index = list_->count();
        }
        const Quiet quiet(*this);
        list_->insertItem(index, text);
        if (list_->count() == 1) {
            LayOut();  // the height of a row is known from the first
        }
        return static_cast<INT16>(index);
    }

    LRESULT Delete(int index) {
        if (index < 0 || index >= list_->count()) {
            return CB_ERR;
        }
        const Quiet quiet(*this);
        const int selected = list_->currentRow();
        delete list_->takeItem(index);
        if (index == selected) {
            Select(-1);
        }
        return list_->count();
    }

    LRESULT Select(int index) {
        const Quiet quiet(*this);
        if (index < 0 || index >= list_->count()) {
            list_->setCurrentRow(-1);
            list_->clearSelection();
            edit_->clear();
            return CB_ERR;
        }
        list_->setCurrentRow(index);
        ShowInEdit(index);
        return index;
    }

    int Find(int after, const QString &prefix) const {
        const int count = list_->count();
        for (int step = 1; step <= count; ++step) {
            const int index = (after + step) % count;
            if (list_->item(index)->text().startsWith(prefix, Qt::CaseInsensitive)) {
                return index;
            }
        }
        return CB_ERR;
    }

    void Clear() {
        const Quiet quiet(*this);
        list_->clear();
        edit_->clear();
    }

    // While the pointer is over it, a list whose longest entry it cuts is as wide as that entry
    // needs, over the controls beside it, as far as its window and the screen reach.
    void Widen(bool wide) {
        if (!wide || wide_) {
            if (!wide && wide_) {
                wide_ = false;
                resize(narrowWidth_, height());
                LayOut();
            }
            return;
        }
        const QScrollBar *bar = list_->verticalScrollBar();
        const int needed = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                           (bar->isVisible() ? bar->width() : 0);
        int room = parentWidget() != nullptr ? parentWidget()->width() - x() : width();
        if (const QScreen *shown = screen()) {
            room = std::min(room, shown->availableGeometry().right() + 1 -
                                      mapToGlobal(QPoint(0, 0)).x());
        }
        const int widened = std::min(needed, room);
        if (widened <= width()) {
            return;
        }
        narrowWidth_ = width();
        wide_ = true;
        raise();
        resize(widened, height());
        LayOut();
    }

protected:
    void resizeEvent(QResizeEvent *) override { LayOut(); }

private:
    // Marks the program's own changes of the list, which raise no notification.
    class Quiet {
    public:
        explicit Quiet(SimpleComboBox &box) : box_(box), outer_(box.programChange_) {
            box.programChange_ = true;
        }
        ~Quiet() { box_.programChange_ = outer_; }

    private:
        SimpleComboBox &box_;
        bool outer_;
    };

    // The edit part on top, the list below it within the control's rectangle. As in Windows, the
    // list shows whole rows only, unless the style says CBS_NOINTEGRALHEIGHT.
    void LayOut() {
        const int editHeight = QFontMetrics(font()).height() + kEditPadding;
        const int listHeight = std::max(0, height() - editHeight);
        edit_->setGeometry(0, 0, wide_ ? narrowWidth_ : width(), editHeight);
        int shown = listHeight;
        if (integralHeight_) {
            const int frame = 2 * list_->frameWidth();
            const int row = std::max(
                1, list_->count() > 0 ? list_->sizeHintForRow(0) : QFontMetrics(font()).height());
            shown = frame + std::max(1, (listHeight - frame) / row) * row;
            shown = std::min(shown, listHeight);
        }
        list_->setGeometry(0, editHeight, width(), shown);
    }

    void ShowInEdit(int row) {
        if (QListWidgetItem *item = list_->item(row)) {
            edit_->setText(item->text());
            edit_->selectAll();
        }
    }

    bool sorted_;
    bool integralHeight_;
    bool programChange_ = false;
    bool wide_ = false;    // widened under the pointer, from narrowWidth_
    int narrowWidth_ = 0;
    ComboList *list_;
    ComboEdit *edit_;
};

SimpleComboBox *ComboBoxOf(HWND hWnd) {
    return static_cast<SimpleComboBox *>(ControlWidget(hWnd));
}

}  // namespace

LRESULT ComboBoxWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        SetControlWidget(hWnd, new SimpleComboBox(hWnd, ControlStyle(hWnd), ControlArea(hWnd)));
        return 0;
    }
    SimpleComboBox *box = ComboBoxOf(hWnd);
    QListWidget *list = box->list();
    const auto index = static_cast<INT16>(wParam);
    void *pointer = PointerOfArgument(lParam);
    switch (message) {
        case CB_ADDSTRING:
            return box->Add(ArgumentText(lParam));
        case CB_INSERTSTRING:
            return box->Insert(index, ArgumentText(lParam));
        case CB_DELETESTRING:
            return box->Delete(index);
        case CB_GETCOUNT:
            return list->count();
        case CB_GETCURSEL:
            return list->currentRow() < 0 ? CB_ERR : list->currentRow();
        case CB_SETCURSEL:
            return box->Select(index);
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN: {
            const QListWidgetItem *item = index >= 0 ? list->item(index) : nullptr;
            if (item == nullptr || (message == CB_GETLBTEXT && pointer == nullptr)) {
                return CB_ERR;
            }
            if (message == CB_GETLBTEXTLEN) {
                return static_cast<LRESULT>(item->text().size());
            }
            const std::string text = FromUnicode(item->text());
            std::memcpy(pointer, text.c_str(), text.size() + 1);
            return static_cast<LRESULT>(text.size());
        }
        case CB_RESETCONTENT:
            box->Clear();
            return CB_OKAY;
        case CB_FINDSTRING:
            return box->Find(index, ArgumentText(lParam));
        case CB_SELECTSTRING: {
            const int found = box->Find(index, ArgumentText(lParam));
            return found == CB_ERR ? CB_ERR : box->Select(found);
        }
        case CB_LIMITTEXT:
            box->edit()->setMaxLength(wParam == 0 ? kEditTextLimit : static_cast<int>(wParam));
            return TRUE;
        case CB_GETEDITSEL:
            return SelectionOf(box->edit());
        case CB_SETEDITSEL:
            box->edit()->setSelection(LOWORD(lParam), HIWORD(lParam) - LOWORD(lParam));
            return TRUE;
        case WM_SETTEXT:
            box->edit()->setText(ArgumentText(lParam));
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return AnswerTextMessage(message, wParam, lParam, box->edit()->text());
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
        default:
            return DefaultControlMessage(hWnd, message, wParam, lParam);
    }
}

}  // namespace platform
