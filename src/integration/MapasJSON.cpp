/*
 * Holds the eight column-to-JSON maps as heap lists behind const pointers and turns records of a
 * FonteDados into JSON objects by them. CriaMapasJSON must fill the pointers before any builder is
 * handed a map. adicionaMembro converts one column according to its entry's type, and
 * MontaJSONRegistro adds every entry of a map for the current record. MontaJSONDataSet repeats
 * that from the first record to the end.
 */
#include "integration/MapasJSON.h"

#include "platform/base/Dates.h"
#include "platform/base/Error.h"
#include "platform/base/Locale.h"

#include <QDateTime>
#include <memory>

namespace pistagem::integration {

// Null until CriaMapasJSON runs, and null again after LiberaMapasJSON.
const TMapaJSON* MapaEscalaAbate = nullptr;
const TMapaJSON* MapaNotaFiscal = nullptr;
const TMapaJSON* MapaClassificacaoAbate = nullptr;
const TMapaJSON* MapaPesoResgate = nullptr;
const TMapaJSON* MapaAtualizaPeso = nullptr;
const TMapaJSON* MapaCancelaPeso = nullptr;
const TMapaJSON* MapaCorrelacionamento = nullptr;
const TMapaJSON* MapaCodigoBarras = nullptr;

namespace {

using T = TJSONTipoCampo;

// The list lives on the heap, owned through the global pointer it is stored in, and is freed only
// by LiberaMapasJSON.
TMapaJSON* novo(std::initializer_list<TDeDadosParaJSON> entries)
{
    return new TMapaJSON(entries);
}

const QString kSemColuna = QStringLiteral(" "); // no dataset has it: always the missing value

// Database date-times are used as they are and dates at midnight. Texts are tried first with a
// time, day-first then ISO, and then as a bare day. Any other type, or a text no format accepts,
// raises Error.
QDateTime comoDataHora(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return midnight(v.toDate());
    case QMetaType::QString: {
        // The text is trimmed first, because fromString rejects surrounding blanks.
        const QString s = v.toString().trimmed();
        for (const char* f : { "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss" }) {
            const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
            if (dt.isValid())
                return dt;
        }
        for (const char* f : { "dd/MM/yyyy", "yyyy-MM-dd" }) {
            const QDate d = QDate::fromString(s, QLatin1String(f));
            if (d.isValid())
                return midnight(d);
        }
        throw Error(QStringLiteral("'%1' não é uma data válida").arg(s));
    }
    default:
        throw Error(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
    }
}

} // namespace

void CriaMapasJSON()
{
    // MapaCorrelacionamento is assigned last, so a non-null value means all eight maps were built,
    // and a second call keeps the existing lists.
    if (MapaCorrelacionamento)
        return;
    // Entries with kSemColuna always write their missing value: "" for the string keys and null
    // for dt_alteracao_escala.
    MapaEscalaAbate = novo({
        { "NUMERO_ORDEM_PRODUCAO", "nr_op", T::tpString },
        { "DATA_ABATE", "dt_abate", T::tpDate },
        { "CNPJ_FRIGORIFICO", "cnpj_emp_destino", T::tpString },
        { "PROPRIEDADE_RURAL", "faz_nome", T::tpString },
        { "NUMERO_CAR", "faz_num_car", T::tpString },
        { "INCRA", "faz_num_incra", T::tpString },
        { kSemColuna, "faz_num_lar_lau", T::tpString },
        { kSemColuna, "faz_num_licenca_ambiental", T::tpString },
        { kSemColuna, "faz_num_licenca_operacao", T::tpString },
        { "NIRF", "faz_num_nirf", T::tpString },
        { kSemColuna, "faz_num_sisbov", T::tpString },
        { "PROPRIEDADE_ENDERECO", "faz_endereco", T::tpString },
        { "PROPRIEDADE_CIDADE", "faz_cidade", T::tpString },
        { "PROPRIEDADE_ESTADO", "faz_estado", T::tpString },
        { "PROPRIEDADE_CEP", "faz_cep", T::tpString },
        { "ID_LOTE_ECOTRACE", "nr_lote_abate", T::tpString },
        { "SEQUENCIA", "nr_escala_abate", T::tpString },
        { "SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", T::tpString },
        { "CURRAIS", "nr_currais", T::tpString },
        { "SIGLA", "mercado", T::tpString },
        { "QUANTIDADE", "qtde", T::tpInteger },
        { "ESPECIE", "tipo_animal", T::tpString },
        { "GTAS", "gtas", T::tpString },
        { "NOME_PRODUTOR", "prod_nome_razaosocial", T::tpString },
        { "CNPJ_PROPRIEDADE", "prod_cpf_cnpj", T::tpString },
        { "INSCRICAO_PRODUTOR", "prod_num_ie", T::tpString },
        { "NUMERO_RG", "prod_rg", T::tpString },
        { "RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", T::tpString },
        { "DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", T::tpDate },
        { "ENDERECO", "prod_endereco", T::tpString },
        { "CIDADE", "prod_cidade", T::tpString },
        { "UF", "prod_estado", T::tpString },
        { "CEP", "prod_cep", T::tpString },
        { "E_MAIL", "prod_email", T::tpString },
        { kSemColuna, "dt_alteracao_escala", T::tpDate },
        { "NUMERO_MONITORAMENTO_TAC", "id_monitoramento", T::tpString },
    });
    MapaNotaFiscal = novo({
        { "CHAVE_ACESSO", "chave", T::tpString },
        { "NUMERO_NOTA_FISCAL_PRODUTOR", "numero", T::tpString },
        { "SERIE", "serie", T::tpString },
    });
    // id_destino_mercado and peso are tpNumeric, so an integer column writes a number and any
    // other column type writes the two-decimal string.
    MapaClassificacaoAbate = novo({
        { "id_acabamento", "in_id_acabamento", T::tpInteger },
        { "id_conformacao", "in_id_conformacao", T::tpInteger },
        { "id_contusao", "in_flag_contusao", T::tpInteger },
        { "data_abate", "in_dt_abate", T::tpDate },
        { "id_destino_abate", "in_id_destino_abate", T::tpInteger },
        { "id_destino_mercado", "in_id_destino_mercado", T::tpNumeric },
        { "st_genero_animal", "in_st_genero_animal", T::tpString },
        { "st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", T::tpString },
        { "id_escala_abate", "in_nr_escala_abate", T::tpInteger },
        { "id_empresa_abate", "in_id_empresa_abate", T::tpString },
        { "st_forn_ie", "in_st_forn_ie", T::tpString },
        { "id_status_integracao", "in_id_status_integracao", T::tpInteger },
        { "nr_banda", "in_nr_banda", T::tpInteger },
        { "id_maturidade", "in_id_maturidade", T::tpInteger },
        { "nr_lote_abate", "in_nr_lote_abate", T::tpString },
        { "id_raca", "in_id_raca", T::tpInteger },
        { "nr_sequencial", "in_nr_sequencial", T::tpInteger },
        { "nr_sequencial_final", "in_nr_sequencial_final", T::tpInteger },
        { "st_sisbov", "in_st_sisbov", T::tpString },
        { "st_chip", "in_st_chip", T::tpString },
        { "peso", "in_peso", T::tpNumeric },
        { "in_dif", "in_dif", T::tpString },
        { "cod_barra_ind", "in_cod_barra_ind", T::tpString },
    });
    MapaPesoResgate = novo({
        { "DATA_ABATE", "in_dt_abate", T::tpDate },
        { "SEQUENCIA", "in_nr_sequencial", T::tpInteger },
        { "CARCACA", "in_nr_banda", T::tpInteger },
        { "PESO", "in_peso", T::tpNumeric },
        { "ID_LOTE_ECOTRACE", "in_nr_lote_abate", T::tpString },
    });
    MapaAtualizaPeso = novo({
        { "DATA_ABATE", "in_dt_abate", T::tpDate },
        { "SEQUENCIA", "in_nr_sequencial", T::tpInteger },
        { "CARCACA", "in_nr_banda", T::tpInteger },
        { "PESO", "in_peso", T::tpNumeric },
    });
    MapaCancelaPeso = novo({
        { "DATA_ABATE", "in_dt_abate", T::tpDate },
        { "SEQUENCIA", "in_nr_sequencial", T::tpInteger },
        { "CARCACA", "in_nr_banda", T::tpInteger },
        { "ID_LOTE_ECOTRACE", "in_nr_lote_abate", T::tpString },
    });
    MapaCorrelacionamento = novo({
        { "data_abate", "v_dt_abate", T::tpDate },
        { "st_forn_cpf_cnpj", "v_forn_cpf_cnpj", T::tpString },
        { "st_forn_ie", "v_forn_ie", T::tpString },
        { "forn_nfs", "v_forn_nfes", T::tpString },
        { "nr_lote_abate", "v_nr_lote_abate", T::tpString },
        { "nr_sequencial", "v_nr_sequencial", T::tpInteger },
        { "nr_sequencial_final", "v_nr_sequencial_final", T::tpInteger },
        { "id_escala_abate", "v_nr_escala_abate", T::tpInteger },
    });
    MapaCodigoBarras = novo({
        { "dt_abate", "in_dt_abate", T::tpDate },
        { "nr_sequencial", "in_nr_sequencial", T::tpInteger },
        { "nr_lote_abate", "in_nr_lote_abate", T::tpString },
        { "nr_lado", "in_nr_lado", T::tpInteger },
    });
}

void LiberaMapasJSON()
{
    // Pointers to the globals let each one be reset. Deleting a null one does nothing, and once
    // MapaCorrelacionamento is null CriaMapasJSON builds every map again.
    for (const TMapaJSON** m : { &MapaEscalaAbate, &MapaNotaFiscal, &MapaClassificacaoAbate, &MapaPesoResgate,
             &MapaAtualizaPeso, &MapaCancelaPeso, &MapaCorrelacionamento, &MapaCodigoBarras }) {
        delete *m;
        *m = nullptr;
    }
}

void adicionaMembro(JsonObjetoTexto& object, const FonteDados& rows, const TDeDadosParaJSON& entry)
{
    const QString& key = entry.NomeColunaAPI;
    const int col = rows.columnIndex(entry.NomeColunaDataSet);
    // A missing column reads as an invalid QVariant, so it counts as null below.
    const QVariant v = col >= 0 ? rows.value(col) : QVariant();
    const bool isNull = !v.isValid() || v.isNull();
    switch (entry.TipoDoCampoJSON) {
    case T::tpString:
        // A missing column gives "" and a present one its display text.
        object.addString(key, col >= 0 ? displayText(v) : QString());
        break;
    case T::tpNumeric: {
        // A missing column writes 0 without asking for a type, since columnType needs a valid
        // index.
        if (col < 0) {
            object.addInteger(key, 0);
            break;
        }
        const db::FieldType t = rows.columnType(col);
        // Only 8-, 16- and 32-bit integer columns become JSON numbers. Any other type goes as a
        // two-decimal string: a decimal 250.5 gives "250.50" and a null one "0.00".
        if (t == db::FieldType::Int8 || t == db::FieldType::Int16 || t == db::FieldType::Int32)
            object.addInteger(key, isNull ? 0 : v.toLongLong());
        else
            object.addFraction(key, isNull ? 0.0 : v.toDouble());
        break;
    }
    case T::tpInteger: {
        qint64 n = 0;
        if (!isNull) {
            bool exact = false;
            // Doubles and texts are rounded by qRound64, so 2.5 gives 3 and "7.6" gives 8. Other
            // types convert with toLongLong, which gives 0 when they cannot.
            n = v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::QString
                ? qRound64(v.toDouble())
                : v.toLongLong(&exact);
        }
        object.addInteger(key, n);
        break;
    }
    case T::tpBoolean: {
        bool b = false;
        // A text is true only when it reads "true" in any case, so "1" or "yes" give false; other
        // types use QVariant::toBool.
        if (!isNull)
            b = v.metaType().id() == QMetaType::QString
                ? v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                : v.toBool();
        object.addBool(key, b);
        break;
    }
    case T::tpDate:
    case T::tpDateTime: {
        // A blank or empty text counts as missing and writes null instead of raising an error.
        if (isNull || displayText(v).trimmed().isEmpty()) {
            object.addNull(key);
            break;
        }
        // written from the value's own fields: a day read from the database
        // keeps its 00:00 even where the local clock has none
        const QDateTime dt = comoDataHora(v);
        object.addString(key,
            entry.TipoDoCampoJSON == T::tpDate ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                               : QString::fromLatin1(wallClockText(dt, 'T')));
        break;
    }
    case T::tpMoney:
        // tpMoney adds no member, so the key is left out of the object.
        break;
    }
}

QString MontaJSONRegistro(FonteDados* rows, const TMapaJSON& map, const QString& notasFiscais, bool comNotas)
{
    if (!rows)
        return QString();
    JsonObjetoTexto object;
    for (const auto& entry : map)
        adicionaMembro(object, *rows, entry);
    // Without comNotas the invoice text is ignored, even when one is given.
    if (comNotas) {
        // the array text must be JSON: it goes in as it is, so check it first
        lerObjetoJson(QStringLiteral("{\"n\":%1}").arg(notasFiscais));
        object.addRaw(QStringLiteral("notas_fiscais"), notasFiscais);
    }
    return object.text();
}

QString MontaJSONDataSet(FonteDados* rows, const TMapaJSON& map)
{
    if (!rows)
        return QString();
    QStringList objects;
    rows->first();
    // eof is checked before each record, so an empty source gives "[]". MontaJSONRegistro does not
    // move the cursor, so the next below is what advances it.
    while (!rows->eof()) {
        objects << MontaJSONRegistro(rows, map);
        rows->next();
    }
    return jsonArrayText(objects);
}

} // namespace pistagem::integration
