// The catalogue window, offscreen: filter, sort, add, duplicate, delete and
// undo through its controls, edits in place, the chosen article, the results
// and the state line.
#include "catalogue_ui/catalogue_window.h"
#include "catalogue_ui/conflict_dialog.h"
#include "catalogue_ui/shared_catalogue_dialog.h"
#include "pg_server.h"
#include "store/records.h"
#include "store/trad_table.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using stk::CatalogueWindow;
using stk::Column;

constexpr int col(Column c) { return static_cast<int>(c); }

struct Part {
    const char* reference;
    const char* description;
    const char* price;
    std::optional<std::int64_t> stock;
};

// Three articles with the worked example's parameters but their prices.
const std::vector<Part> parts{
    {"PMP-100", "Pompe doseuse", "200", 1}, {"VAN-20", "Vanne de pompe", "1500", {}}, {"MOT-7", "Moteur", "30", 0}};

stk::ArticleData article(const Part& p)
{
    stk::ArticleData a = stk::test::worked_article(p.reference, p.description, p.stock);
    a.params[1] = p.price;
    return a;
}

class CatalogueWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        {
            auto c = stk::Catalogue::open(file);
            ASSERT_TRUE(c);
            for (const Part& p : parts)
                ASSERT_TRUE(c.value->add(article(p)));
        }
        w.setCompanyParameters("50", "2");
        ASSERT_TRUE(w.openCatalogue(file));
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QLineEdit* editor() const { return table()->viewport()->findChild<QLineEdit*>(); }

    QString cell(int row, Column c) const { return w.model()->index(row, col(c)).data().toString(); }
    QStringList column(Column c) const
    {
        QStringList out;
        for (int row = 0; row < w.model()->rowCount(); ++row)
            out << cell(row, c);
        return out;
    }
    QLineEdit* filter() const { return w.findChild<QLineEdit*>("catalogue_filter"); }
    QPushButton* button(const char* name) const { return w.findChild<QPushButton*>(name); }
    QTableView* table() const { return w.table(); }
    void select(int row) { table()->setCurrentIndex(w.model()->index(row, 0)); }

    stk::test::TempDir dir;
    std::filesystem::path file = stk::catalogue_path(dir.path);
    CatalogueWindow w;
};

TEST_F(CatalogueWindowTest, ShowsEveryArticleWithItsResults)
{
    EXPECT_EQ(column(Column::reference), (QStringList{"MOT-7", "PMP-100", "VAN-20"}));
    // PMP-100 is the worked example: 3 recommended, total 662.0747, at stock 1 788.3407.
    EXPECT_EQ(cell(1, Column::stock), "1");
    EXPECT_EQ(cell(1, Column::recommended), "3");
    EXPECT_EQ(cell(1, Column::total), "662.0747");
    EXPECT_EQ(cell(1, Column::saving), "126.266");
    const auto align = w.model()->index(1, col(Column::total)).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(align & Qt::AlignRight);
    EXPECT_TRUE(w.stateLine().isEmpty());

    // No ordering cost: every total of stocks 1 to 4 is 50 lower.
    w.setCompanyParameters("0", "2");
    EXPECT_EQ(cell(1, Column::total), "612.0747");
}

TEST_F(CatalogueWindowTest, SortsOnEveryColumnFromItsHeader)
{
    QHeaderView* header = table()->horizontalHeader();
    const auto click_header = [&](Column c) {
        table()->scrollTo(w.model()->index(0, col(c)));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col(c)) + header->sectionSize(col(c)) / 2, 5));
    };
    click_header(Column::pst);  // by the number the price reads: 30, 200, 1500
    EXPECT_EQ(column(Column::reference), (QStringList{"MOT-7", "PMP-100", "VAN-20"}));
    click_header(Column::pst);
    EXPECT_EQ(column(Column::reference), (QStringList{"VAN-20", "PMP-100", "MOT-7"}));
    // From the keyboard: Alt+Up and Alt+Down on the current column.
    table()->setCurrentIndex(w.model()->index(0, col(Column::stock)));
    QTest::keyClick(table(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(column(Column::stock), (QStringList{"0", "1", ""}));
    QTest::keyClick(table(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(column(Column::stock), (QStringList{"1", "0", ""}));
}

TEST_F(CatalogueWindowTest, EveryArticleActionWorksFromItsControls)
{
    QTest::mouseClick(button("catalogue_add"), Qt::LeftButton);
    // The new article opens its reference for editing.
    QLineEdit* editor = this->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Nouvel article");
    editor->selectAll();
    QTest::keyClicks(editor, "JNT-5");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits once its event is over
    EXPECT_EQ(column(Column::reference), (QStringList{"JNT-5", "MOT-7", "PMP-100", "VAN-20"}));
    EXPECT_EQ(table()->currentIndex().row(), 0);

    // Ctrl+D copies the current article.
    select(2);
    QTest::keyClick(table(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(w.model()->rowCount(), 5);
    const int copy = table()->currentIndex().row();
    EXPECT_EQ(cell(copy, Column::reference), "PMP-100 (2)");
    EXPECT_EQ(cell(copy, Column::description), "Pompe doseuse");
    EXPECT_EQ(cell(copy, Column::total), "662.0747");

    // Delete removes the current article; Undo brings it back, once.
    select(1);
    QTest::keyClick(table(), Qt::Key_Delete);
    EXPECT_EQ(column(Column::reference), (QStringList{"JNT-5", "PMP-100", "PMP-100 (2)", "VAN-20"}));
    ASSERT_TRUE(button("catalogue_undo")->isEnabled());
    QTest::mouseClick(button("catalogue_undo"), Qt::LeftButton);
    EXPECT_EQ(column(Column::reference), (QStringList{"JNT-5", "MOT-7", "PMP-100", "PMP-100 (2)", "VAN-20"}));
    EXPECT_EQ(cell(table()->currentIndex().row(), Column::reference), "MOT-7");
    EXPECT_FALSE(button("catalogue_undo")->isEnabled());

    // All of it is in the file.
    auto again = stk::Catalogue::open(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value->count(), 5);
    EXPECT_EQ(again.value->get("MOT-7").value->description, "Moteur");
}

TEST_F(CatalogueWindowTest, ARefusedEditInPlaceIsSaidOnTheStateLine)
{
    select(1);
    QTableView* view = table();
    const QModelIndex price = w.model()->index(1, col(Column::pst));
    view->setCurrentIndex(price);
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit* editor = this->editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "30");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cell(1, Column::pst), "30");
    EXPECT_EQ(cell(1, Column::total), cell(0, Column::total));  // now the same article as MOT-7

    // A reference that another article holds is refused and said on the state line.
    EXPECT_FALSE(w.model()->setData(w.model()->index(1, col(Column::reference)), "mot-7"));
    EXPECT_EQ(w.stateLine(), "Référence déjà utilisée: mot-7");
    EXPECT_EQ(cell(1, Column::reference), "PMP-100");
    EXPECT_FALSE(w.model()->setData(w.model()->index(1, col(Column::stock)), "-2"));
    EXPECT_EQ(w.stateLine(), "Stock actuel invalide: -2");
    EXPECT_TRUE(w.model()->setData(w.model()->index(1, col(Column::stock)), " 3 "));
    EXPECT_EQ(cell(1, Column::saving), "0");
    EXPECT_TRUE(w.model()->setData(w.model()->index(1, col(Column::stock)), ""));
    EXPECT_EQ(cell(1, Column::stock), "");
}

// Another copy of the program changes (or deletes) PMP-100 while this one edits its price.
TEST_F(CatalogueWindowTest, AnEditMeetingAChangeElsewhereLetsTheUserChooseSeeingBothValues)
{
    using R = stk::CatalogueModel::Resolution;
    struct Case {
        R choice;
        bool deleted;
        const char* stored_price;  // empty: no such article
        const char* stored_description;
        const char* editor_text;  // the edit going on, or none
    };
    const Case cases[] = {
        {R::keep_mine, false, "30", "Pompe révisée", nullptr},
        {R::take_theirs, false, "250", "Pompe révisée", nullptr},
        {R::keep_editing, false, "250", "Pompe révisée", "30"},
        {R::keep_mine, true, "30", "Pompe doseuse", nullptr},
        {R::take_theirs, true, "", "", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.choice) * 10 + k.deleted);
        ASSERT_TRUE(w.openCatalogue(file));
        auto other = stk::Catalogue::open(file);
        auto theirs = other.value->get("PMP-100");
        ASSERT_TRUE(theirs);
        if (k.deleted) {
            ASSERT_FALSE(other.value->remove(theirs.value->id));
        } else {
            theirs.value->description = "Pompe révisée";
            theirs.value->params[1] = "250";
            ASSERT_TRUE(other.value->update(*theirs.value));
        }
        EXPECT_FALSE(w.model()->setData(w.model()->index(1, col(Column::pst)), "30"));
        QApplication::processEvents();
        auto* dialog = w.findChild<stk::ConflictDialog*>();
        ASSERT_NE(dialog, nullptr);
        const QTableWidget* values = dialog->values();
        const int price = col(Column::pst), description = col(Column::description);
        EXPECT_EQ(values->item(price, 0)->text(), "30");
        EXPECT_EQ(values->item(price, 1)->text(), k.deleted ? "" : "250");
        EXPECT_EQ(values->item(price, 2)->data(Qt::AccessibleTextRole).toString(), "Différent");
        EXPECT_EQ(values->item(description, 2)->text().isEmpty(), !k.deleted);  // the user did not change it
        EXPECT_EQ(dialog->button(R::keep_editing) != nullptr, !k.deleted);
        const QPointer<stk::ConflictDialog> open(dialog);
        QTest::mouseClick(dialog->button(k.choice), Qt::LeftButton);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(open.isNull());

        auto stored = other.value->get("PMP-100");
        EXPECT_EQ(stored ? stored.value->params[1] : "", k.stored_price);
        EXPECT_EQ(stored ? stored.value->description : "", k.stored_description);
        const int row = w.model()->rowOf(stored ? stored.value->id : -1);
        EXPECT_EQ(row < 0 ? "" : cell(row, Column::pst).toStdString(), k.stored_price);
        QLineEdit* editor = this->editor();
        EXPECT_EQ(editor ? editor->text().toStdString() : "", k.editor_text ? k.editor_text : "");
        if (editor)
            QTest::keyClick(editor, Qt::Key_Escape);
        // The next case starts from the three articles.
        if (stored) {
            ASSERT_FALSE(other.value->remove(stored.value->id));
        }
        ASSERT_TRUE(other.value->add(article(parts[0])));
    }
}

// Another copy of the program adds an article and changes one: the window shows
// them when it becomes active, keeping the current article, the filter, the order
// and an edit in progress.
TEST_F(CatalogueWindowTest, ShowsChangesMadeElsewhereWhenActivatedKeepingWhatTheUserDoes)
{
    auto other = stk::Catalogue::open(file);
    table()->sortByColumn(col(Column::reference), Qt::DescendingOrder);
    QTest::keyClicks(filter(), "p");  // PMP-100, VAN-20 (Vanne de pompe)
    select(1);
    ASSERT_EQ(cell(1, Column::reference), "PMP-100");
    const QModelIndex description = w.model()->index(1, col(Column::description));
    table()->setCurrentIndex(description);
    table()->edit(description);
    editor()->end(false);
    QTest::keyClicks(editor(), " neuve");

    ASSERT_TRUE(other.value->add(stk::test::worked_article("POT-1")));
    auto van = other.value->get("VAN-20");
    van.value->params[1] = "1600";
    ASSERT_TRUE(other.value->update(*van.value));
    const auto activate = [&] {
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(&w, &activation);
        QApplication::processEvents();
    };
    activate();
    EXPECT_EQ(column(Column::reference), (QStringList{"VAN-20", "PMP-100"}));  // not yet: the edit goes on
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.model()->isLoading(); }));
    EXPECT_EQ(column(Column::reference), (QStringList{"VAN-20", "POT-1", "PMP-100"}));
    EXPECT_EQ(cell(0, Column::pst), "1600");
    EXPECT_EQ(cell(2, Column::description), "Pompe doseuse neuve");
    EXPECT_EQ(cell(table()->currentIndex().row(), Column::reference), "PMP-100");
    EXPECT_EQ(filter()->text(), "p");

    // Nothing changed since: nothing is read again.
    const std::size_t written = w.model()->formattedRows();
    activate();
    EXPECT_EQ(w.model()->formattedRows(), written);
}

// A server that cannot be reached: one line, nothing shown, a way to try again.
TEST(CatalogueWindowOffline, AnUnreachableServerLeavesTheWindowEmptyWithAReconnectButton)
{
    CatalogueWindow w;
    w.show();
    w.openLocation("postgresql://stk:secret@127.0.0.1:1/catalogue");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.model()->isConnecting(); }, 20000));
    EXPECT_TRUE(w.model()->isOffline());
    EXPECT_FALSE(w.stateLine().contains("secret") || w.windowTitle().contains("secret"));
    EXPECT_TRUE(w.stateLine().startsWith("Serveur de catalogue injoignable")) << w.stateLine().toStdString();
    EXPECT_EQ(w.progressLine(), "Hors ligne");
    EXPECT_EQ(w.model()->rowCount(), 0);
    EXPECT_FALSE(w.table()->isEnabled());
    EXPECT_FALSE(w.findChild<QPushButton*>("catalogue_add")->isEnabled());
    auto* reconnect = w.findChild<QPushButton*>("catalogue_reconnect");
    ASSERT_TRUE(reconnect->isVisible());
    QTest::mouseClick(reconnect, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.model()->isConnecting(); }, 20000));
    EXPECT_TRUE(w.model()->isOffline());
}

// The dialog gives a connection without password, kept for the user; "Local catalogue" goes back to the file.
TEST_F(CatalogueWindowTest, SharedCatalogueDialogSwitchesBetweenServerAndFile)
{
    stk::CatalogueChoice{}.save();  // as for a new user
    const auto dialog = [&] {
        w.askSharedCatalogue();
        return w.findChild<stk::SharedCatalogueDialog*>();
    };
    stk::SharedCatalogueDialog* shared = dialog();
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->connectButton()->isEnabled());  // no server yet
    shared->findChild<QLineEdit*>("shared_host")->setText("127.0.0.1");
    shared->findChild<QSpinBox*>("shared_port")->setValue(1);
    shared->findChild<QLineEdit*>("shared_database")->setText("stock");
    shared->findChild<QLineEdit*>("shared_user")->setText("o'neil \\ b");
    shared->findChild<QCheckBox*>("shared_require_tls")->setChecked(true);
    const std::string expected = R"(host=127.0.0.1 port=1 dbname=stock user='o\'neil \\ b' sslmode=require)";
    QTest::mouseClick(shared->connectButton(), Qt::LeftButton);
    EXPECT_EQ(stk::CatalogueChoice::load().location, expected);
    EXPECT_EQ(stk::CatalogueChoice::load().server.user, "o'neil \\ b");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.model()->isConnecting(); }, 20000));
    EXPECT_TRUE(w.model()->isOffline());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    shared = dialog();
    EXPECT_EQ(shared->settings().connection(), expected);  // the fields as the user left them
    QTest::mouseClick(shared->localButton(), Qt::LeftButton);
    EXPECT_EQ(stk::CatalogueChoice::load().location, "");
    EXPECT_EQ(w.model()->rowCount(), 3);
    EXPECT_TRUE(w.stateLine().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Catalogue des articles");
}

// An article edited out of the filter stays in sight: the filter is dropped.
TEST_F(CatalogueWindowTest, TheFilterShowsMatchesUntilAnEditLeavesIt)
{
    QTest::keyClicks(filter(), "xyz");
    EXPECT_EQ(w.model()->rowCount(), 0);
    EXPECT_FALSE(button("catalogue_delete")->isEnabled());
    filter()->clear();
    QTest::keyClicks(filter(), "pomp");
    ASSERT_EQ(column(Column::reference), (QStringList{"PMP-100", "VAN-20"}));
    ASSERT_TRUE(w.model()->setData(w.model()->index(0, col(Column::description)), "Doseur"));
    EXPECT_TRUE(filter()->text().isEmpty());
    EXPECT_EQ(w.model()->rowCount(), 3);
    EXPECT_EQ(cell(1, Column::description), "Doseur");
}

TEST_F(CatalogueWindowTest, EnterOrADoubleClickChoosesTheArticle)
{
    QSignalSpy chosen(&w, &CatalogueWindow::articleChosen);
    table()->setFocus();
    select(1);
    QTest::keyClick(table(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "PMP-100");
    EXPECT_EQ(chosen[0][1].toStringList(), (QStringList{"4", "200", "2000", "10000", "500", "3"}));

    const QRect r = table()->visualRect(w.model()->index(2, col(Column::description)));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[1][0].toString(), "VAN-20");
    EXPECT_EQ(chosen[1][1].toStringList()[1], "1500");
}

TEST_F(CatalogueWindowTest, SavesTheCalculatorsFieldsUnderAReference)
{
    const QStringList fields{"2", "99", "1000", "20000", "800", "1"};
    EXPECT_FALSE(w.model()->findArticle("NEW-1"));
    ASSERT_TRUE(w.model()->storeParameters("NEW-1", fields));
    ASSERT_TRUE(w.model()->findArticle("new-1"));
    ASSERT_TRUE(w.model()->storeParameters("PMP-100", fields));  // over the existing article
    const auto a = w.model()->findArticle("PMP-100");
    EXPECT_EQ(a->description, "Pompe doseuse");
    EXPECT_EQ(a->params[1], "99");
    EXPECT_EQ(a->version, 2);
    EXPECT_EQ(column(Column::reference), (QStringList{"MOT-7", "NEW-1", "PMP-100", "VAN-20"}));
}

TEST(CatalogueWindowOffline, ADamagedFileIsSaidLeftAsItIs)
{
    const stk::test::TempDir dir;
    const auto file = stk::catalogue_path(dir.path);
    const std::string junk(5000, 'j');
    stk::test::write_bytes(file, junk);
    CatalogueWindow w;
    EXPECT_FALSE(w.openCatalogue(file));
    EXPECT_TRUE(w.stateLine().startsWith("Catalogue endommagé, laissé tel quel: ")) << w.stateLine().toStdString();
    EXPECT_FALSE(w.table()->isEnabled());
    EXPECT_FALSE(w.findChild<QPushButton*>("catalogue_add")->isEnabled());
    w.addArticle();
    EXPECT_EQ(stk::test::read_bytes(file), junk);
}

TEST(CatalogueWindowText, IsShownInTheUsersLocaleOrLanguage)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const stk::test::TempDir dir;
    const auto file = stk::catalogue_path(dir.path);
    CatalogueWindow w;
    w.setCompanyParameters("50", "2");
    ASSERT_TRUE(w.openCatalogue(file));
    ASSERT_TRUE(w.model()->storeParameters("PMP-100", {"4", "200", "2000", "10000", "500", "3"}));
    EXPECT_EQ(w.model()->index(0, col(Column::total)).data().toString(), "662,0747");
    QLocale::setDefault(QLocale::c());

    stk::TradTable trad;
    stk::parse_records(stk::test::read_bytes(std::filesystem::path(STK_DATA_DIR) / "trad_stk_secu.txt"), trad.rows);
    struct Case {
        std::size_t language;
        const char* title;
        const char* add;
        const char* price;
        const char* shared;
        const char* reconnect;  // a caption sharing its row with others
    };
    for (const Case& k :
         {Case{1, "Parts Catalog", "Add", "Standard Price", "Shared Catalog…", "Reconnect"},
          Case{2, "Catálogo de peças", "Adicionar", "Preço Padrão", "Catálogo compartilhado…", "Reconectar"},
          Case{0, "Catalogue des articles", "Ajouter", "Prix Standard", "Catalogue partagé…", "Reconnecter"}}) {
        w.retranslate(trad, k.language);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(k.title));
        auto* add = w.findChild<QPushButton*>("catalogue_add");
        EXPECT_EQ(add->text(), QString::fromUtf8(k.add));
        EXPECT_EQ(add->accessibleName(), add->text());
        EXPECT_EQ(w.findChild<QPushButton*>("catalogue_shared")->text(), QString::fromUtf8(k.shared));
        EXPECT_EQ(w.findChild<QPushButton*>("catalogue_reconnect")->accessibleName(), QString::fromUtf8(k.reconnect));
        EXPECT_EQ(w.model()->headerData(col(Column::pst), Qt::Horizontal, Qt::ToolTipRole).toString(),
                  QString::fromUtf8(k.price));
    }
}

TEST(CatalogueWindowAccess, NoControlIsHiddenFromTheKeyboardOrScreenReaders)
{
    const stk::test::TempDir dir;
    CatalogueWindow w;
    ASSERT_TRUE(w.openCatalogue(stk::catalogue_path(dir.path)));
    stk::SharedCatalogueDialog shared({}, [](std::string_view s) { return QString::fromUtf8(s.data(), s.size()); });
    for (QWidget* c : w.findChildren<QWidget*>() + shared.findChildren<QWidget*>()) {
        const bool control = c->objectName().startsWith("catalogue_") || c->objectName().startsWith("shared_") ||
                             qobject_cast<QPushButton*>(c);
        if (control && !qobject_cast<QLabel*>(c)) {
            EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
            EXPECT_NE(c->focusPolicy() & Qt::TabFocus, 0) << c->objectName().toStdString();
        }
    }
}

// Scrolling writes each shown row once: going back shows the rows kept.
TEST(CatalogueWindowRows, AreWrittenOnceWhenFirstShown)
{
    const stk::test::TempDir dir;
    const auto file = stk::catalogue_path(dir.path);
    {
        auto c = stk::Catalogue::open(file);
        ASSERT_TRUE(c);
        std::vector<stk::ArticleData> many;
        for (int i = 0; i < 3000; ++i)
            many.push_back(stk::test::worked_article("A" + std::to_string(10000 + i)));
        auto plan = c.value->preview_import(many);
        ASSERT_TRUE(c.value->commit_import(many, *plan.value));
    }
    CatalogueWindow w;
    w.resize(900, 500);
    ASSERT_TRUE(w.openCatalogue(file));
    // The first page at once, the rest read between events.
    EXPECT_LT(w.model()->rowCount(), 1000);
    EXPECT_TRUE(w.progressLine().startsWith("Chargement des articles… ")) << w.progressLine().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.model()->isLoading(); }));
    EXPECT_EQ(w.model()->rowCount(), 3000);
    EXPECT_EQ(w.progressLine(), "");
    w.show();
    QApplication::processEvents();
    const std::size_t first = w.model()->formattedRows();
    const int visible = w.table()->height() / w.table()->verticalHeader()->defaultSectionSize() + 1;
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, static_cast<std::size_t>(visible));

    QScrollBar* bar = w.table()->verticalScrollBar();
    for (int step = 0; step < 5; ++step) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
    }
    const std::size_t after_scrolling = w.model()->formattedRows();
    EXPECT_LE(after_scrolling, static_cast<std::size_t>(6 * visible));
    bar->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(w.model()->formattedRows(), after_scrolling);  // kept, not written again
}

}  // namespace
