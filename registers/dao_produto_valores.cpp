/*
 * Writes and reads the values of a product row in CADPROD: prices, costs, rates, dates, links,
 * picture and descriptive fields. Updates go through the shared update query, except the picture,
 * which runs in a transaction of its own; reads go through the shared produto query, so a read
 * replaces the rows an earlier one left there. Values are bound as parameters, while column names
 * that vary are placed in the SQL text after a check against a fixed list or from literals.
 * Several updates compute from columns that others here write, so their order matters: costs and
 * rates first, then the prices derived from them.
 */
#include "registers/dao_produto.h"

#include "data/tdm.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/own_transaction.h"
#include "registers/registers_exceptions.h"

#include <QIODevice>

using talvex::registers::EValorNaoPermitido;
using talvex::registers::OwnTransaction;

namespace talvex::registers {

// Doubles as the check on which states may become part of a column name, so an entry may be added
// only once CADPROD has the five columns for it. The list is built on the first call and the
// reference stays valid afterwards.
const QStringList& estadosComColunas() {
    static const QStringList estados{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"),
        QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MT"), QStringLiteral("MS"),
        QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"),
        QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"), QStringLiteral("RO"),
        QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("TO"), QStringLiteral("AM")};
    return estados;
}

} // namespace talvex::registers

namespace {

// Condition for product codes that arrive as text. The cast compares them as numbers, so "007" and
// "7" find the same row. Statements that append it must bind a parameter named codprod.
const QString kCodigoTexto = QStringLiteral(R"("CODPROD" = CAST(:codprod AS integer))");

// The columns of a state. The state comes from a customer's or sale's data and names a column, so only the
// 27 states pass; an empty state is the home state only where the caller says so.
struct ColunasDoEstado {
    QString valor, icms, iva, descIva, calcIva;
};

// Maps a state and unit to column names. "MG" with "CX" gives VALORFV_MG, ALIQ_ICMS_MG, IVA_MG,
// DESC_IVA_MG and CALC_IVA_MG; "SP" with another unit gives VALORF and the other base columns.
// Surrounding spaces are ignored but case is not, so "mg" throws.
ColunasDoEstado produtoColunasDoEstado(const QString& aUF, const QString& aUnidade, bool vazioEhSede) {
    const QString uf = aUF.trimmed();
    const QString preco =
        aUnidade.trimmed() == QLatin1String("CX") ? QStringLiteral("VALORFV") : QStringLiteral("VALORF");
    // Tested before the list, which does not contain the home state and would reject it.
    if (uf == QLatin1String(talvex::registers::kEstadoSede) || (vazioEhSede && uf.isEmpty()))
        return {preco, QStringLiteral("ALIQICMS"), QStringLiteral("IVA_ST"), QStringLiteral("IVA_ST_DESC"),
                QStringLiteral("CALC_IVA")};
    // Must stay ahead of the concatenation below: the state becomes part of an identifier, which
    // cannot be bound as a parameter.
    if (!talvex::registers::estadosComColunas().contains(uf))
        throw EValorNaoPermitido(QStringLiteral("UF inválida: '%1'").arg(aUF));
    return {preco + u'_' + uf, QStringLiteral("ALIQ_ICMS_") + uf, QStringLiteral("IVA_") + uf,
            QStringLiteral("DESC_IVA_") + uf, QStringLiteral("CALC_IVA_") + uf};
}

// Only adds the quotes and does not escape any inside the name, so callers pass literals or names
// already checked against a list.
QString produtoAspas(const QString& coluna) {
    return u'"' + coluna + u'"';
}

} // namespace

void TModeloDAOProduto::AtualizarValorCusto(int codProd, double aValor, bool aUltimaCompra) {
    executar(*m_q.update,
             aUltimaCompra
                 ? QStringLiteral(R"(update "CADPROD" set "VALOR" = :valor, "VALOR_ULTIMA_COMPRA" = )"
                                  R"(:valor where "CODPROD" = :codprod)")
                 : QStringLiteral(R"(update "CADPROD" set "VALOR" = :valor where "CODPROD" = :codprod)"),
             {{QStringLiteral("valor"), aValor}, {QStringLiteral("codprod"), codProd}});
}

void TModeloDAOProduto::AtualizarValorVenda(int codProd, double aValor, bool aUltimaVenda) {
    executar(*m_q.update,
             aUltimaVenda
                 ? QStringLiteral(R"(update "CADPROD" set "VALORF" = :valor, "VALOR_ULTIMA_VENDA" = )"
                                  R"(:valor where "CODPROD" = :codprod)")
                 : QStringLiteral(R"(update "CADPROD" set "VALORFV" = :valor where "CODPROD" = :codprod)"),
             {{QStringLiteral("valor"), aValor}, {QStringLiteral("codprod"), codProd}});
}

// Derives VALORF from the average cost, so AtualizaCustoMedio has to run first when that cost
// changes. A cost of 80 with a percentage of 25 gives 100. If either column is null, zero or
// negative the condition fails and the current price stays.
void TModeloDAOProduto::AtualizarValorVenda(int codProd) {
    executar(
        *m_q.update,
        QStringLiteral(R"(update "CADPROD" set "VALORF" = "VALOR_CUSTO_MEDIO" * (1 + "PERCENT_LUCRO_MAX" / )"
                       R"(100) where "CODPROD" = :codprod and "VALOR_CUSTO_MEDIO" > 0 and )"
                       R"("PERCENT_LUCRO_MAX" > 0)"),
        {{QStringLiteral("codprod"), codProd}});
}

// Same markup calculation as for VALORF, but with PERCENT_LUCRO_MIN and stored in VALORFV. Run it
// before AtualizarValorVendaDescontoPrazo, which starts from the VALORFV written here.
void TModeloDAOProduto::AtualizarValorVendaPrazo(int codProd) {
    executar(
        *m_q.update,
        QStringLiteral(R"(update "CADPROD" set "VALORFV" = "VALOR_CUSTO_MEDIO" * (1 + "PERCENT_LUCRO_MIN" / )"
                       R"(100) where "CODPROD" = :codprod and "VALOR_CUSTO_MEDIO" > 0 and )"
                       R"("PERCENT_LUCRO_MIN" > 0)"),
        {{QStringLiteral("codprod"), codProd}});
}

// Here PERCENT_LUCRO_MAX acts as a discount on VALORFV instead of a markup on cost: 200 with 10
// percent gives 180. It writes the same VALORF as AtualizarValorVenda, so whichever runs last
// decides the price.
void TModeloDAOProduto::AtualizarValorVendaDescontoPrazo(int codProd) {
    executar(*m_q.update,
             QStringLiteral(R"(update "CADPROD" set "VALORF" = "VALORFV" * (1 - "PERCENT_LUCRO_MAX" / 100) )"
                            R"(where "CODPROD" = :codprod and "VALORFV" > 0 and "PERCENT_LUCRO_MAX" > 0)"),
             {{QStringLiteral("codprod"), codProd}});
}

void TModeloDAOProduto::AtualizarValorVendaVista(int codProd, double aValor) {
    executar(*m_q.update,
             QStringLiteral(R"(update "CADPROD" set "VALORF" = :valor where "CODPROD" = :codprod)"),
             {{QStringLiteral("valor"), aValor}, {QStringLiteral("codprod"), codProd}});
}

void TModeloDAOProduto::AtualizaCustoMedio(int codProd, double vCustoMedio) {
    executar(
        *m_q.update,
        QStringLiteral(R"(update "CADPROD" set "VALOR_CUSTO_MEDIO" = :valor where "CODPROD" = :codprod)"),
        {{QStringLiteral("valor"), vCustoMedio}, {QStringLiteral("codprod"), codProd}});
}

// Adds both percentages to the purchase value, each taken on VALOR itself and not on top of the
// other: 100 with 10 and 5 gives 115. COALESCE is needed because one null rate would turn the
// whole sum null. It reads what AtualizarValorCusto and AtualizaAliquotas store, so it belongs
// after them.
void TModeloDAOProduto::AtualizaCustoMedioReal(int codProd) {
    executar(
        *m_q.update,
        QStringLiteral(R"(update "CADPROD" set "VALOR_CUSTO_REAL" = "VALOR" + "VALOR" * )"
                       R"(COALESCE("ALIQIPI", 0) / 100 + "VALOR" * COALESCE("ICMS_ST_CONVERSAO", 0) / 100 )"
                       R"(where "CODPROD" = :codprod and "VALOR" > 0)"),
        {{QStringLiteral("codprod"), codProd}});
}

void TModeloDAOProduto::AtualizaAliquotas(int codProd, double pIPI, double vICMSST, double pICMS) {
    // Negative rates are stored as zero, so a call always overwrites the three rates and cannot be
    // used to leave one unchanged.
    const auto positivo = [](double v) { return v > 0 ? v : 0.0; };
    executar(
        *m_q.update,
        QStringLiteral(R"(update "CADPROD" set "ALIQIPI" = :ipi, "ICMS_ST_CONVERSAO" = :st, "ALIQICMS" = )"
                       R"(:icms, "COMPLEMENTO" = "COMPLEMENTO" where "CODPROD" = :codprod)"),
        {{QStringLiteral("ipi"), positivo(pIPI)},
         {QStringLiteral("st"), positivo(vICMSST)},
         {QStringLiteral("icms"), positivo(pICMS)},
         {QStringLiteral("codprod"), codProd}});
}

void TModeloDAOProduto::AtualizarData(int codProd, const QString& aCampoData, const QString& aData) {
    // The column name goes into the SQL text, so only these names are accepted, compared exactly;
    // another one throws before anything is executed.
    static const QStringList colunas{QStringLiteral("DATA_ULTIMA_COMPRA"),
                                     QStringLiteral("DATA_ULTIMA_VENDA"), QStringLiteral("DATA_CAD"),
                                     QStringLiteral("DATA_OPERADOR"), QStringLiteral("DATA_VISTORIA")};
    if (!colunas.contains(aCampoData))
        throw EValorNaoPermitido(QStringLiteral("Coluna de data inválida: '%1'").arg(aCampoData));
    QVariant data;
    if (!aData.trimmed().isEmpty()) {
        // Each format must match the whole text, so "05/03/2024" fails the first and is taken by
        // the second as 5 March at midnight. Slashed dates are read day first. The loop stops at
        // the first match.
        for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime d = QDateTime::fromString(aData.trimmed(), QString::fromLatin1(f));
            if (d.isValid()) {
                data = d;
                break;
            }
        }
        // Reached only for text that is not blank: an unreadable date raises an error instead of
        // clearing the column.
        if (!data.isValid())
            throw EValorNaoPermitido(QStringLiteral("'%1' não é uma data válida").arg(aData));
    }
    // Blank text clears the date. The null is given the date-time type so that the parameter keeps
    // the same type with or without a value.
    executar(
        *m_q.update,
        QStringLiteral(R"(update "CADPROD" set %1 = CAST(:data AS timestamp) where "CODPROD" = :codprod)")
            .arg(produtoAspas(aCampoData)),
        {{QStringLiteral("data"), data.isValid() ? data : QVariant(QMetaType(QMetaType::QDateTime))},
         {QStringLiteral("codprod"), codProd}});
}

void TModeloDAOProduto::AtualizarCliente(int codProd, int codCli) {
    executar(*m_q.update,
             QStringLiteral(R"(update "CADPROD" set "CODCLI" = :codigo where "CODPROD" = :codprod)"),
             {{QStringLiteral("codigo"), codCli}, {QStringLiteral("codprod"), codProd}});
}

void TModeloDAOProduto::AtualizarFornecedor(int codProd, int codForn) {
    executar(*m_q.update,
             QStringLiteral(R"(update "CADPROD" set "CODFORN" = :codigo where "CODPROD" = :codprod)"),
             {{QStringLiteral("codigo"), codForn}, {QStringLiteral("codprod"), codProd}});
}

// Fills gaps only: a product that already has a non-blank NCM or barcode keeps it, and the passed
// value is used where the column is null or blank. The test is made inside the update itself, so
// no prior read is needed.
void TModeloDAOProduto::AtualizarNCM_BARRA(const QString& aCodProd, const QString& aNCM,
                                           const QString& aBarra) {
    QString sql = QStringLiteral(
        R"(update "CADPROD" set "NCM" = case when trim(COALESCE("NCM", '')) <> '' then "NCM" else :ncm end)");
    QVariantMap params{{QStringLiteral("ncm"), aNCM}, {QStringLiteral("codprod"), aCodProd}};
    // Without a barcode on either side the column stays out of the update.
    if (!aBarra.trimmed().isEmpty()) {
        sql += QStringLiteral(R"(, "COD_BARRA" = case when trim(COALESCE("COD_BARRA", '')) <> '' then )"
                              R"("COD_BARRA" else :barra end)");
        // Bound only together with the SQL fragment that uses it, so parameters and placeholders
        // keep matching.
        params.insert(QStringLiteral("barra"), aBarra);
    }
    executar(*m_q.update, sql + QStringLiteral(" where ") + kCodigoTexto, params);
}

void TModeloDAOProduto::AtualizarImagem(const QString& aCodProd, QIODevice& AImagem) {
    // Reads from the device's current position to its end, so the caller hands it over open and
    // positioned at the start of the picture. Reading comes before the transaction, which then
    // covers just the update.
    const QByteArray bytes = AImagem.readAll();
    OwnTransaction::Run(*m_q.conexao, [&](OwnTransaction& t) {
        t.ExecSQL(QStringLiteral(R"(update "CADPROD" set "IMAGEM" = :imagem where )") + kCodigoTexto,
                  {{QStringLiteral("imagem"), bytes}, {QStringLiteral("codprod"), aCodProd}});
    });
}

// Shared by the three text getters below. A product that does not exist gives an empty string, not
// an error, and the produto query is left on this one-column result.
QString TModeloDAOProduto::textoPorCodigo(const QString& coluna, const QString& aCodProd) {
    TDBQuery& q = *m_q.produto;
    abrir(q, QStringLiteral(R"(select %1 from "CADPROD" where )").arg(produtoAspas(coluna)) + kCodigoTexto,
          {{QStringLiteral("codprod"), aCodProd}});
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

QString TModeloDAOProduto::ObterDescricao(const QString& aCodProd) {
    return textoPorCodigo(QStringLiteral("DESCRICAO"), aCodProd);
}

QString TModeloDAOProduto::ObterNCM(const QString& aCodProd) {
    return textoPorCodigo(QStringLiteral("NCM"), aCodProd);
}

QString TModeloDAOProduto::ObterCEAN(const QString& aCodProd) {
    return textoPorCodigo(QStringLiteral("COD_BARRA"), aCodProd);
}

// Rounds numbers to two decimals, so 12.345678 comes back as 12.35. A missing product gives 0.0 or
// an empty text, which callers cannot tell apart from a stored zero or blank.
QVariant TModeloDAOProduto::ObterValor(int codProd, TTipoValor tipoValor) {
    TDBQuery& q = *m_q.produto;
    abrir(q,
          QStringLiteral(R"(select "VALORF", "VALORFV", "VALOR", "ALIQIPI", "ALIQICMS", "DESCRICAO", "NCM" )"
                         R"(from "CADPROD" where "CODPROD" = :codprod)"),
          {{QStringLiteral("codprod"), codProd}});
    QString coluna;
    switch (tipoValor) {
    case TTipoValor::vVista:
        coluna = QStringLiteral("VALORF");
        break;
    case TTipoValor::vPrazo:
        coluna = QStringLiteral("VALORFV");
        break;
    case TTipoValor::vCusto:
        coluna = QStringLiteral("VALOR");
        break;
    case TTipoValor::pIPI:
        coluna = QStringLiteral("ALIQIPI");
        break;
    case TTipoValor::pICMS:
        coluna = QStringLiteral("ALIQICMS");
        break;
    case TTipoValor::xProd:
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    case TTipoValor::cNCM:
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NCM")).AsString();
    default:
        // Types without a column here, such as pIVA, give a null value; ObterValorPorUF handles
        // those by state.
        return {};
    }
    return q.IsEmpty() ? 0.0 : RoundTo(q.FieldByName(coluna).AsFloat(), -2);
}

double TModeloDAOProduto::ObterValorPorUF(const QString& aCodProd, const QString& aUF,
                                          const QString& aUnidade, TTipoValor aTipoValor) {
    // An empty state is refused here, unlike in ObterValoresPorUF. Both this check and the one on
    // the type come before the query is opened, so a refused call leaves its earlier rows in
    // place.
    const ColunasDoEstado c = produtoColunasDoEstado(aUF, aUnidade, false);
    QString coluna;
    switch (aTipoValor) {
    case TTipoValor::vVista:
        // Already the price column for the unit: VALORFV for "CX", VALORF otherwise, plus the
        // state suffix outside the home state.
        coluna = c.valor;
        break;
    case TTipoValor::pICMS:
        coluna = c.icms;
        break;
    case TTipoValor::pIVA:
        coluna = c.iva;
        break;
    case TTipoValor::pDescIVA:
        coluna = c.descIva;
        break;
    case TTipoValor::pCalcIVA:
        coluna = c.calcIva;
        break;
    default:
        throw EValorNaoPermitido(QStringLiteral("Valor por UF não disponível para este tipo."));
    }
    TDBQuery& q = *m_q.produto;
    abrir(q, QStringLiteral(R"(select %1 from "CADPROD" where )").arg(produtoAspas(coluna)) + kCodigoTexto,
          {{QStringLiteral("codprod"), aCodProd}});
    return q.IsEmpty() ? 0.0 : RoundTo(q.Fields(0).AsFloat(), -2);
}

// Leaves the row in the produto query for the caller to read. The aliases give the columns the
// same names for every state, so readers need not know which one was chosen. Values are not
// rounded here, and ALIQIPI has no variant by state.
void TModeloDAOProduto::ObterValoresPorUF(const QString& aCodProd, const QString& aUF,
                                          const QString& aUnidade) {
    const ColunasDoEstado c = produtoColunasDoEstado(aUF, aUnidade, true);
    abrir(*m_q.produto,
          QStringLiteral(R"(select %1 as valor, %2 as icms, %3 as iva, %4 as "descIVA", %5 as "calcIVA", )"
                         R"("ALIQIPI" from "CADPROD" where )")
                  .arg(produtoAspas(c.valor), produtoAspas(c.icms), produtoAspas(c.iva),
                       produtoAspas(c.descIva), produtoAspas(c.calcIva)) +
              kCodigoTexto,
          {{QStringLiteral("codprod"), aCodProd}});
}

void TModeloDAOProduto::ConsultarPorID(int aID) {
    abrir(*m_q.produto, QStringLiteral(R"(select * from "CADPROD" where "CODPROD" = :codprod)"),
          {{QStringLiteral("codprod"), aID}});
}

// Only the column is passed through upper and sem_acentos, so the caller supplies the pattern
// already in that form and with its own wildcards: "CAFE%" can match, "cafe%" cannot. Products
// whose PROD_INATIVO is null count as active.
void TModeloDAOProduto::ConsultarPorDescricao(const QString& aDesc) {
    abrir(*m_q.produto,
          QStringLiteral(R"(select * from "CADPROD" where COALESCE("PROD_INATIVO", false) = false and )"
                         R"(sem_acentos(upper("DESCRICAO")) like :descricao order by "DESCRICAO")"),
          {{QStringLiteral("descricao"), aDesc}});
}

// Chooses the search condition from filtro and the two company switches. With an empty text or an
// unknown filter it returns without opening the query, so the produto query still holds its
// previous rows and callers must not take them for a result.
void TModeloDAOProduto::ConsultarPorID(const QString& Produto, const QString& filtro) {
    if (Produto.isEmpty())
        return;
    QString digitos;
    for (const QChar ch : Produto)
        if (ch.isDigit())
            digitos += ch;
    // Nine digits at most keep the number within an int, since 999999999 fits and longer runs may
    // not. "12-34" becomes 1234.
    digitos = digitos.left(9);
    QString condicao;
    QVariantMap params{{QStringLiteral("texto"), Produto}};
    // Must precede the plain "codigo" test, which would also accept a filter ending in "ID". This
    // form looks up the product code alone and ignores the company switches.
    if (filtro.startsWith(QLatin1String("codigo")) && filtro.endsWith(QLatin1String("ID"))) {
        condicao = QStringLiteral(R"("CODPROD" = :codigo)");
    } else if (filtro.startsWith(QLatin1String("codigo"))) {
        // The reference switch wins when both are on. In these two modes the product code is not
        // searched; with both off it is tried next to the barcode, provided the text has digits.
        if (BuscaPorReferencia)
            condicao = QStringLiteral(R"("COD_BARRA_VENDA" = :texto or "REFERENCIA" = :texto)");
        else if (BuscaPorRefFornecedor)
            condicao = QStringLiteral(R"("REF_CODFORN" = :texto or "COD_BARRA" = :texto)");
        else
            condicao = digitos.isEmpty() ? QStringLiteral(R"("COD_BARRA" = :texto)")
                                         : QStringLiteral(R"("CODPROD" = :codigo or "COD_BARRA" = :texto)");
    } else if (filtro == QLatin1String("descricao")) {
        condicao = QStringLiteral(R"("DESCRICAO" = :texto)");
    } else {
        return;
    }
    // The parameters follow the placeholders the chosen condition contains. For a text without
    // digits the code is -1, because converting the empty text would give 0.
    if (condicao.contains(QLatin1String(":codigo")))
        params.insert(QStringLiteral("codigo"), digitos.isEmpty() ? QVariant(-1) : QVariant(digitos.toInt()));
    if (!condicao.contains(QLatin1String(":texto")))
        params.remove(QStringLiteral("texto"));
    abrir(*m_q.produto, QStringLiteral(R"(select * from "CADPROD" where )") + condicao, params);
}
