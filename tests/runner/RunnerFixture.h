#pragma once

// The program's real windows on recording doubles of the platform services, and small
// builders of test files and report logs.

#include "TestFiles.h"
#include "fakes/FakeServices.h"
#include "testutils.h"

#include "app/Application.h"
#include "app/Unit1.h"
#include "runner/Unit2.h"
#include "testfile/TestFile.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace quizztest {

// n plain questions "Pytanie 1" … with the given correct letters, repeated as needed.
inline QList<Question> plainQuestions(int n, const QString& letters)
{
    QList<Question> questions;
    for (int i = 0; i < n; ++i) {
        Question q;
        q.question = QStringLiteral("Pytanie %1").arg(i + 1);
        for (int k = 0; k < 4; ++k)
            q.answers[k] = QChar(u'a' + k) + QString::number(i + 1);
        q.correct = letters.mid(i % std::max<qsizetype>(letters.size(), 1), 1);
        questions.append(q);
    }
    return questions;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The three windows on fakes, in the current folder (the working folder).
struct Program
{
    FakeServices fakes;
    TApplication app{fakes.services()};
    TForm1& form = app.form1();
    TRaport& raport = app.raport();

    // "czytaj test", then a click on the entry of that name, through the handler guard.
    void choose(const QString& entry)
    {
        showList();
        pick(entry);
    }
    void showList() { emit form.Label3->clicked(); }
    void pick(const QString& entry)
    {
        const auto items = form.FileListBox1->findItems(entry, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        form.FileListBox1->setCurrentItem(items.first());
        emit form.FileListBox1->Click();
    }
    void enterName(const QString& name)
    {
        raport.imieEdit->setText(name);
        raport.Zamknij->click();
    }
    QToolButton* button(QChar letter) const
    {
        switch (letter.unicode()) {
        case 'A':
            return form.A;
        case 'B':
            return form.B;
        case 'C':
            return form.C;
        default:
            return form.D;
        }
    }
    void answer(const QString& letters)
    {
        for (QChar letter : letters)
            button(letter)->click();
    }
    bool inNamePrompt() const
    {
        return raport.isVisible() && !raport.imieEdit->isHidden() && !raport.imieLabel->isHidden() &&
               raport.wynik->isHidden() && !raport.Zamknij->isHidden() && raport.Zapisz->isHidden();
    }
    bool inResultMode() const
    {
        return raport.isVisible() && raport.imieEdit->isHidden() && raport.imieLabel->isHidden() &&
               !raport.wynik->isHidden() && raport.Zamknij->isHidden() && !raport.Zapisz->isHidden();
    }
};

} // namespace quizztest
