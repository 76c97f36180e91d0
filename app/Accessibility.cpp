#include "app/Accessibility.h"

#include "app/Unit1.h"
#include "app/o_autorze.h"
#include "editor/ListBox.h"
#include "platform/Controls.h"
#include "presentation/HtmlLite.h"
#include "runner/Unit2.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace {

// A link label is a link to assistive technology: its caption is its name, and pressing it
// does what a click does. A disabled link ignores it, as it ignores clicks.
class LinkLabelInterface : public QAccessibleWidget
{
public:
    explicit LinkLabelInterface(platform::TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && link()->isEnabled())
            emit link()->clicked();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    platform::TLinkLabel* link() const { return static_cast<platform::TLinkLabel*>(widget()); }
};

QAccessibleInterface* linkLabelFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(platform::TLinkLabel::staticMetaObject.className()))
        return nullptr;
    auto* link = qobject_cast<platform::TLinkLabel*>(object);
    // Qt's registry of interfaces owns what a factory makes.
    return link ? new LinkLabelInterface(link) : nullptr;
}

void presentAsLinks(std::initializer_list<platform::TLinkLabel*> links)
{
    // Installed afresh each time, so that it is there exactly once however many times the
    // windows are made.
    QAccessible::removeFactory(linkLabelFactory);
    QAccessible::installFactory(linkLabelFactory);
    for (platform::TLinkLabel* link : links) {
        // A screen reader that listened while the windows were made has a plain label for
        // it already; that one goes, and the next query makes the link.
        QAccessibleInterface* known = QAccessible::queryAccessibleInterface(link);
        if (known && known->role() != QAccessible::Link)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
}

void nameEditableCombo(QComboBox* combo, const QString& name)
{
    combo->setAccessibleName(name);
    if (QLineEdit* text = combo->lineEdit())
        text->setAccessibleName(name);
    combo->view()->setAccessibleName(name);
}

} // namespace

namespace a11y {

QString answerButtonName(QChar letter, bool marked)
{
    return marked ? QString(letter) + QStringLiteral(" — prawidłowa odpowiedź") : QString(letter);
}

void nameControls(TForm1& form, TRaport& raport, TAutor& autor)
{
    presentAsLinks({form.Label12, form.Label3, form.Label2, form.koniec, autor.Label2});

    // The test list and page "test". The runner names the answer buttons with each caption
    // it gives them.
    form.FileListBox1->setAccessibleName(QStringLiteral("lista testów"));
    form.glos->setAccessibleName(QStringLiteral("odtwarza pliki medialne"));
    form.prawOdp->setAccessibleName(QStringLiteral("prawidłowa odpowiedź"));

    // Page "zapistestu": each field is named after the label beside it; the letter labels
    // of the answers say only "A" to "D".
    form.nazwaplikuEdit->setAccessibleName(QStringLiteral("nazwa pliku testu"));
    form.folderEdit->setAccessibleName(QStringLiteral("folder zawierający multimedia"));
    form.ilustracjaEdit->setAccessibleName(QStringLiteral("plik graficzny"));
    form.mediaEdit->setAccessibleName(QStringLiteral("plik medialny"));
    form.Edit1->setAccessibleName(QStringLiteral("pytanie"));
    QLineEdit* const answers[] = {form.Edit2, form.Edit3, form.Edit4, form.Edit5};
    for (int i = 0; i < 4; ++i)
        answers[i]->setAccessibleName(QStringLiteral("odpowiedź ") + QChar(u'A' + i));
    form.odppoprawna->setAccessibleName(QStringLiteral("prawidłowa odpowiedź"));
    nameEditableCombo(form.combo, QStringLiteral("prawidłowa odpowiedź"));
    form.ListBoxZapis->setAccessibleName(QStringLiteral("lista pytań"));

    // The presentations.
    form.FileListBox2->setAccessibleName(QStringLiteral("lista prezentacji"));
    form.HTML->setAccessibleName(QStringLiteral("prezentacja"));
    form.HTML->verticalScrollBar()->setAccessibleName(QStringLiteral("przewijanie prezentacji w pionie"));
    form.HTML->horizontalScrollBar()->setAccessibleName(QStringLiteral("przewijanie prezentacji w poziomie"));

    // A menu that opens is announced by the title of its entry on the menu bar.
    for (QMenu* menu : {form.pliki1, form.raporty1, form.opcje})
        menu->setAccessibleName(menu->title());

    // The result dialog: the name field is named after its prompt.
    raport.imieEdit->setAccessibleName(QStringLiteral("imię"));
}

} // namespace a11y
