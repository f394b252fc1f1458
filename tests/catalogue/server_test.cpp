// What is particular to the catalogue on a PostgreSQL server: reaching it,
// showing where it is, its schema made or upgraded there.
#include "catalogue/catalogue.h"
#include "catalogue/pg_engine.h"
#include "pg_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using stk::Catalogue;
using stk::Problem;

stk::ArticleData named(const char* reference)
{
    stk::ArticleData a;
    a.reference = reference;
    return a;
}

TEST(CatalogueServer, IsAFileOrAServerByHowItIsWritten)
{
    for (auto [where, server] :
         std::vector<std::pair<std::string, bool>>{{"postgresql://planner@db.example/catalogue", true},
                                                   {"POSTGRES://db.example", true},
                                                   {"host=db.example dbname=catalogue", true},
                                                   {" dbname = catalogue", true},
                                                   {"/srv/catalogue_stk_secu.sqlite", false},
                                                   {"catalogue.sqlite", false},
                                                   {"C:=x", false},
                                                   {"", false}})
        EXPECT_EQ(stk::is_server_location(where), server) << where;
}

TEST(CatalogueServer, ShowsTheConnectionWithoutItsPassword)
{
    for (auto [given, shown] : std::vector<std::pair<std::string, std::string>>{
             {"postgresql://planner:s3cret@db.example:5433/catalogue?sslmode=require",
              "user=planner dbname=catalogue host=db.example port=5433 sslmode=require"},
             {"host=db.example password='s3 cret' dbname=cat", "dbname=cat host=db.example"},
             {"host=/run/my\\ socket dbname=cat", "dbname=cat host='/run/my socket'"},
             {"host=db.example dbname=cat sslpassword=k3y", "dbname=cat host=db.example"},
             {"host='unclosed", ""}})
        EXPECT_EQ(stk::db::without_password(given), shown) << given;
}

TEST(CatalogueServer, AnUnreachableServerIsOneLineWithoutThePassword)
{
    for (const char* where :
         {"postgresql://planner:s3cret@127.0.0.1:1/catalogue", "host=/nonexistent port=5 password=s3cret"}) {
        auto c = Catalogue::open_location(where);
        ASSERT_FALSE(c);
        EXPECT_EQ(c.failure->problem, Problem::offline);
        const std::string line = c.failure->line();
        EXPECT_EQ(line.rfind("Serveur de catalogue injoignable: ", 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
    auto unreadable = Catalogue::connect("host='unclosed");
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.failure->problem, Problem::cannot_open);
}

class CatalogueOnServer : public testing::Test {
protected:
    void SetUp() override
    {
        const auto server = stk::test::pg_server();
        if (server.conninfo.empty())
            GTEST_SKIP() << server.why_not;
        database.emplace(server.conninfo);
        ASSERT_FALSE(database->failure()) << *database->failure();
    }
    std::optional<stk::test::PgDatabase> database;
};

TEST_F(CatalogueOnServer, TellsWhereItIsWithoutThePassword)
{
    auto c = Catalogue::connect(database->conninfo() + " password=s3cret");
    ASSERT_TRUE(c) << c.failure->line();
    EXPECT_TRUE(c.value->is_shared());
    EXPECT_TRUE(c.value->path().empty());
    EXPECT_EQ(c.value->location().find("s3cret"), std::string::npos);
    EXPECT_NE(c.value->location().find("dbname=stk_test_"), std::string::npos);
}

TEST_F(CatalogueOnServer, TwoProgramsMeetingAnEmptyDatabaseBothOpenIt)
{
    std::optional<stk::Result<Catalogue>> opened[4];
    std::vector<std::thread> programs;
    for (auto& o : opened)
        programs.emplace_back([&] { o.emplace(Catalogue::connect(database->conninfo())); });
    for (auto& p : programs)
        p.join();
    for (auto& o : opened)
        ASSERT_TRUE(*o) << o->failure->line();
    ASSERT_TRUE(opened[0]->value->add(named("A")));
    EXPECT_EQ(opened[3]->value->count(), 1);
}

TEST_F(CatalogueOnServer, ALostConnectionIsOpenedAgainForTheNextRequest)
{
    auto c = Catalogue::connect(database->conninfo());
    ASSERT_TRUE(c) << c.failure->line();
    ASSERT_TRUE(c.value->add(named("A")));
    ASSERT_FALSE(stk::test::PgSession(database->conninfo())
                     .run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                          "AND pid <> pg_backend_pid()"));
    auto first = c.value->page({}, Catalogue::Order::reference, 0, 10);
    if (!first) {  // the loss may show on this request; the next opens the connection again
        EXPECT_EQ(first.failure->problem, Problem::offline) << first.failure->line();
    }
    EXPECT_TRUE(c.value->add(named("B")));
    EXPECT_EQ(c.value->count(), 2);
}

// Version 2 as a server held it: the article table and the version, no change
// counter.
constexpr const char* version_2 = R"(
CREATE TABLE catalogue_schema (version INTEGER NOT NULL);
INSERT INTO catalogue_schema VALUES (2);
CREATE TABLE article (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  reference TEXT NOT NULL CHECK (reference <> ''),
  description TEXT NOT NULL DEFAULT '', dat TEXT NOT NULL DEFAULT '', pst TEXT NOT NULL DEFAULT '',
  uut TEXT NOT NULL DEFAULT '', dvt TEXT NOT NULL DEFAULT '', crt TEXT NOT NULL DEFAULT '',
  nbt TEXT NOT NULL DEFAULT '', stock BIGINT CHECK (stock IS NULL OR stock >= 0),
  changed TEXT NOT NULL, version BIGINT NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX article_reference ON article ((translate(reference, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
  'abcdefghijklmnopqrstuvwxyz') COLLATE "C"));
INSERT INTO article (reference, description, dat, pst, uut, dvt, crt, nbt, stock, changed, version) VALUES
  ('Z-9', 'Vanne', '2', '1500', '8760', '40000', '1200', '6', 1, '2025-01-31T08:00:00Z', 3),
  ('a-1', 'Pompe', '4', '200', '2000', '10000', '500', '3', NULL, '2025-02-01T09:30:00Z', 1);
)";

TEST_F(CatalogueOnServer, UpgradesVersion2InPlaceKeepingEveryArticle)
{
    ASSERT_FALSE(stk::test::PgSession(database->conninfo()).run(version_2));
    auto c = Catalogue::connect(database->conninfo());
    ASSERT_TRUE(c) << c.failure->line();
    auto page = c.value->page({}, Catalogue::Order::description, 0, 10);
    ASSERT_TRUE(page) << page.failure->line();
    ASSERT_EQ(page.value->size(), 2u);
    EXPECT_EQ((*page.value)[0].reference, "a-1");
    const stk::Article v = (*page.value)[1];
    EXPECT_EQ(v.params, (std::array<std::string, 6>{"2", "1500", "8760", "40000", "1200", "6"}));
    EXPECT_EQ(v.changed, "2025-01-31T08:00:00Z");
    EXPECT_EQ(v.version, 3);
    EXPECT_EQ(v.stock, 1);
    EXPECT_EQ(c.value->change_count().value, 0);
    ASSERT_TRUE(c.value->add(named("NEW")));  // the identity goes on after the old ids
    EXPECT_EQ(c.value->change_count().value, 1);
    // Opened again, nothing more to do.
    EXPECT_TRUE(Catalogue::connect(database->conninfo()));
}

TEST_F(CatalogueOnServer, LeavesANewerOrForeignSchemaAsItIs)
{
    struct Case {
        const char* sql;
        Problem problem;
    };
    for (const Case& k :
         {Case{"CREATE TABLE catalogue_schema (version INTEGER); INSERT INTO catalogue_schema VALUES (99)",
               Problem::newer_version},
          Case{"DROP TABLE catalogue_schema; CREATE TABLE article (reference TEXT)", Problem::not_a_catalogue}}) {
        ASSERT_FALSE(stk::test::PgSession(database->conninfo()).run(k.sql));
        auto c = Catalogue::connect(database->conninfo());
        ASSERT_FALSE(c);
        EXPECT_EQ(c.failure->problem, k.problem) << c.failure->line();
        EXPECT_EQ(c.failure->line().find('\n'), std::string::npos);
    }
}

}  // namespace
