/*
 * Checks the two static flag helpers of TCF_Global_Form7 on a three-field local dataset. Every
 * field starts with update, where and hidden flags and is marked required. SetFlagKey matches the
 * lowercase name "id" to ID, makes that field a key used in where and update without hidden, and
 * strips where from the other fields. SetFlagField clears a named field's flags and its required
 * mark, and throws Error for an unknown field.
 */
#include "framework/TCF_Global_Form7.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace pistagem;
using framework::TCF_Global_Form7;

TEST(ProviderFlags, KeyAndDisplayOnlyFieldsAsTheScreensSetThem)
{
    db::ClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("ID"), db::FieldType::Int32);
    ds.AddFieldDef(QStringLiteral("NOME"), db::FieldType::String, 40);
    ds.AddFieldDef(QStringLiteral("DESCRICAO_LOTE"), db::FieldType::String, 40);
    ds.CreateDataSet();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        ds.Fields(i)->SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfHidden);
        ds.Fields(i)->SetRequired(true);
    }

    TCF_Global_Form7::SetFlagKey(ds, { QStringLiteral("id") });
    EXPECT_EQ(ds.FieldByName("ID")->GetProviderFlags(), db::pfInUpdate | db::pfInWhere | db::pfInKey);
    EXPECT_EQ(ds.FieldByName("NOME")->GetProviderFlags(), db::pfInUpdate | db::pfHidden)
        << "loses where, keeps the rest";

    TCF_Global_Form7::SetFlagField(ds, { QStringLiteral("DESCRICAO_LOTE") }, {});
    EXPECT_EQ(ds.FieldByName("DESCRICAO_LOTE")->GetProviderFlags(), db::ProviderFlags());
    EXPECT_FALSE(ds.FieldByName("DESCRICAO_LOTE")->Required());
    // NOME stays required, so SetFlagField changes only the fields it is given.
    EXPECT_TRUE(ds.FieldByName("NOME")->Required());

    EXPECT_THROW(TCF_Global_Form7::SetFlagField(ds, { QStringLiteral("NAO_EXISTE") }, db::pfInUpdate), Error);
}
