// stk_batch --catalogue end to end, on a catalogue file and on a server:
// the catalogue's articles computed as a CSV list would be, an input list
// imported first in one transaction.
#include "pg_server.h"
#include "run_batch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using stk::test::Engine;
using stk::test::lines_of;
using stk::test::read_bytes;
using stk::test::write_bytes;

class BatchOnCatalogue : public stk::test::OnEachEngine {
protected:
    stk::test::Outcome run(const std::vector<std::string>& args) { return stk::test::run_batch(dir.path, args); }
};

// The worked example's article and results, as stk_batch writes them with a point.
const std::string worked_params = "3,4,200,2000,10000,500";
const std::string worked_results = stk::test::worked_results(',');

TEST_P(BatchOnCatalogue, ComputesTheCatalogueArticlesAsTheListWouldBe)
{
    {
        stk::Catalogue c = open();
        stk::ArticleData a = stk::test::worked_article("POMPE-1", "Pompe, doseuse", 1);
        ASSERT_TRUE(c.add(a));
        a.reference = "A-1,5";
        a.params[0] = "1,5";  // read as the window reads it: 1, noted
        a.stock.reset();
        ASSERT_TRUE(c.add(a));
    }
    const stk::test::Outcome r =
        run({"--keys", "--catalogue", where, "--order-cost", "50", "--storage-rate", "2", "-o", "out.csv"});
    EXPECT_EQ(r.status, 1) << r.err;  // one note
    const auto rows = lines_of(read_bytes(dir.path / "out.csv"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].starts_with("reference,description,dat,pst,uut,dvt,crt,nbt,stock,rt(0),")) << rows[0];
    EXPECT_TRUE(rows[1].starts_with(R"("A-1,5","Pompe, doseuse","1,5",200,)")) << rows[1];
    EXPECT_NE(rows[1].find("read as 1"), std::string::npos) << rows[1];
    // The columns in the catalogue's order, then the stock on hand.
    EXPECT_TRUE(rows[2].starts_with(R"(POMPE-1,"Pompe, doseuse",4,200,2000,10000,500,3,1)" + worked_results))
        << rows[2];
    EXPECT_NE(r.err.find("2 articles"), std::string::npos) << r.err;
}

TEST_P(BatchOnCatalogue, ImportsTheInputInOneTransactionThenComputesIt)
{
    {
        stk::Catalogue c = open();
        stk::ArticleData a = stk::test::worked_article("OLD");
        a.params.fill("1");
        ASSERT_TRUE(c.add(a));
    }
    write_bytes(dir.path / "in.csv",
                "reference,nbt,dat,pst,uut,dvt,crt,cct,tst\n"
                "old," +
                    worked_params + ",50,2\nNEW," + worked_params + ",50,2\n,1,1,1,1,1,1,50,2\n");
    const stk::test::Outcome r = run({"--catalogue", where, "in.csv", "-o", "out.csv"});
    EXPECT_EQ(r.status, 1) << r.err;  // the row without a reference is refused
    EXPECT_NE(r.err.find("1 added, 1 updated, 1 refused"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("in.csv, line 4, not imported: Référence obligatoire"), std::string::npos) << r.err;
    const auto rows = lines_of(read_bytes(dir.path / "out.csv"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[2].starts_with("NEW," + worked_params + ",50,2" + worked_results)) << rows[2];
    stk::Catalogue c = open();
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(c.get("OLD").value->params[0], "4");
    EXPECT_EQ(c.get("NEW").value->version, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchOnCatalogue, testing::Values(Engine::sqlite, Engine::postgresql),
                         stk::test::engine_name);

TEST(BatchCatalogueRefusals, WriteNothingSayingWhyInOneLine)
{
    stk::test::TempDir dir;
    const std::string file = (dir.path / "catalogue.sqlite").string();
    ASSERT_TRUE(stk::Catalogue::open(file));
    const std::string before = read_bytes(file);
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Case& k :
         {Case{{"--catalogue", file, "-o", file}, "would replace the catalogue"},
          Case{{"--catalogue", "postgresql://planner:s3cret@127.0.0.1:1/cat"}, "Serveur de catalogue injoignable: "},
          Case{{"--catalogue", file, "missing.csv"}, "missing.csv"},
          Case{{"--catalogue", file, "-"}, "not standard input"}}) {
        const stk::test::Outcome r = stk::test::run_batch(dir.path, k.args);
        EXPECT_EQ(r.status, 2) << k.says;
        const std::string& err = r.err;
        EXPECT_NE(err.find(k.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find("s3cret"), std::string::npos) << err;
    }
    EXPECT_EQ(read_bytes(file), before);
}

}  // namespace
