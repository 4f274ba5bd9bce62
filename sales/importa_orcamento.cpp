// Importing a quote into the sale being edited.
#include "sales/importa_orcamento.h"

#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/dao_ncm.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "sales/saidas_sql.h"
#include "sales/venda_dados.h"
#include "sales/venda_numeros.h"

#include <QDateTime>
#include <QVariantMap>
#include <stdexcept>
#include <vector>

namespace talvex::sales {

namespace {

const QString kTitulo = QStringLiteral("Importar Proposta");

// Keeps the digits in their order and drops the rest: "5.102" gives "5102". Text without digits
// gives an empty string, which callers have to expect.
QString digitosDe(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// The CFOP with its last three characters replaced ("5.102" and "910" give "5.910").
QString trocarFinal(const QString& cfop, const QString& final) {
    // A CFOP shorter than three characters, an empty one included, comes back trimmed but
    // otherwise unchanged.
    const QString c = cfop.trimmed();
    return c.length() < 3 ? c : c.left(c.length() - 3) + final;
}

Decimal dec(TDBQuery& q, const char* nome) {
    return Decimal::fromVariant(q.FieldByName(QString::fromLatin1(nome)).Value());
}

QString texto(TDBQuery& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// A closed query counts as having no row, so callers can test a lookup that may not have been
// opened.
bool comLinha(const TDBQuery& q) {
    return q.Active() && !q.IsEmpty();
}

// What the import failed on, raised inside the savepoint so that everything written is undone.
struct FalhaImportacao : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The customer's state (the company's for a customer abroad), whether it is a contributor, and the
// state's poverty-fund rate.
struct DestinoItensOrcamento {
    QString ufTaxas;
    bool outroEstado = false, naoContribuinte = false;
    Decimal fcp;
};

// Reads the customer from the sale's header, not from the quote, so Importar must have copied
// CODCLI before this runs. It borrows the caller's query and the sale's shared ZQuery, and closes
// both after reading them.
DestinoItensOrcamento destinoItensOrcamento(VendaDados& venda, TDBQuery& consulta) {
    const FonteVenda& fonte = venda.Fonte();
    // The customer's state (the company's for a customer abroad) and whether it is a contributor.
    abrirConsulta(
        consulta,
        QStringLiteral(R"(select c."PAISES_BACEN", cid."UF", c."NAO_CONTRIBUINTE_ICMS" from "CADCLI" c )"
                       R"(left join "CADCIDADE" cid on cid."CODCIDADE" = c."CODCIDADE" )"
                       R"(where c."CODCLI" = :c)"),
        {{QStringLiteral("c"), venda.ZTVendas().FieldByName(QStringLiteral("CODCLI")).AsInteger()}});
    DestinoItensOrcamento d;
    QString ufCliente;
    bool exterior = false;
    if (!consulta.IsEmpty()) {
        // A customer with no country code is treated as domestic.
        exterior = !consulta.Fields(0).IsNull() && consulta.Fields(0).AsInteger() != 1058;
        ufCliente = consulta.Fields(1).AsString().trimmed();
        d.naoContribuinte = consulta.Fields(2).AsBoolean();
    }
    consulta.Close();
    const QString ufEmpresa = venda.Config.UF;
    // Rates need some state, so a missing one falls back to the company's. The comparison below
    // uses the customer's own state instead: with a company in SP and a customer without a city,
    // ufTaxas is SP and outroEstado is true.
    d.ufTaxas = exterior || ufCliente.isEmpty() ? ufEmpresa : ufCliente;
    d.outroEstado = ufCliente != ufEmpresa;

    // The state's poverty-fund rate.
    try {
        // The rates come back in fonte.ZQuery, the second query handed to the DAO, which is why
        // that query is read next.
        TModeloDAOParamNF(*fonte.ZQParamNF, *fonte.ZQuery).ObterValoresPorUF(d.ufTaxas);
        if (comLinha(*fonte.ZQuery))
            d.fcp = Decimal::fromVariant(fonte.ZQuery->FieldByName(QStringLiteral("fcp")).Value());
        fonte.ZQuery->Close();
    } catch (const std::exception&) {
        d.fcp = Decimal(); // a state without a rate column: no rate
    }
    return d;
}

// The rates and codes an imported item takes, with its quantity and price.
struct TributosItemOrcamento {
    // The rate branches set only what applies to the item. Anything left alone keeps its default
    // and is written to the sale as zero, so a new branch must fill each rate it needs.
    Decimal qtde, preco, ipi, pis, cofins, icmsSt, iva, ivaDesc, icms, icmsRed;
    QString cstPis, cstCofins;
};

// A product sold by volume: the quantity in units and the price of one.
void volumeItemOrcamento(TDBQuery& q, TributosItemOrcamento& t) {
    const Decimal porVolume = dec(q, "QTDE_VOL");
    // With 12 units per volume, a quote line of 2 volumes at 30.00 becomes 24 units at 2.5000.
    // Both values are taken from the quote's row and overwrite those in t, so this has to run
    // before any tax is taken out of the price. A zero or missing volume size leaves t as it was,
    // which also avoids a division by zero.
    if (q.FieldByName(QStringLiteral("CALC_VOL")).AsBoolean() && porVolume.positivo()) {
        t.qtde = dec(q, "ITEMVEN_QTDE") * porVolume;
        t.preco = (dec(q, "ITEMVEN_PRECO") / porVolume).arredondado(4);
    }
}

// PIS and COFINS: the CFOP's codes, else the NCM's, else the Simples Nacional or the generic code.
void pisCofinsItemOrcamento(TDBQuery& cfopQ, TDBQuery& ncm, const QString& sit, bool simples,
                            TributosItemOrcamento& t) {
    // Both codes must be filled for a source to count; one with only the PIS code is passed over,
    // so the pair never mixes two sources. Looking for the column first lets a query without it
    // count as having no codes.
    const auto ambos = [](TDBQuery& t) {
        return comLinha(t) && t.FindField(QStringLiteral("CST_PIS")) && !texto(t, "CST_PIS").isEmpty() &&
               !texto(t, "CST_COFINS").isEmpty();
    };
    const auto aplicar = [&](TDBQuery& fonte) {
        t.cstPis = texto(fonte, "CST_PIS");
        t.cstCofins = texto(fonte, "CST_COFINS");
        // A rate is copied only under code 01; with another code the rate already in t stays.
        if (t.cstPis == QLatin1String("01"))
            t.pis = dec(fonte, "ALIQ_PIS");
        if (t.cstCofins == QLatin1String("01"))
            t.cofins = dec(fonte, "ALIQ_COFINS");
    };
    // Situation 102 skips the CFOP's codes even when they are filled, which leaves it to the later
    // choices.
    if (ambos(cfopQ) && sit != QLatin1String("102")) {
        aplicar(cfopQ);
    } else if (ambos(ncm)) {
        aplicar(ncm);
    } else if (sit == QLatin1String("102") && simples) {
        t.cstPis = t.cstCofins = QStringLiteral("49");
    } else {
        t.cstPis = t.cstCofins = QStringLiteral("99");
    }
}

// The rates of an item whose NCM has no row: the product's by state for a resale, else the generic codes.
void tributosDoProdutoOrcamento(const ConfigImportaOrcamento& Config, TModeloDAOProduto& produtos,
                                TDBQuery& valoresProduto, TDBQuery& q, int codProd,
                                const DestinoItensOrcamento& destino, const QString& sit, TDBQuery& cfopQ,
                                TDBQuery& ncm, bool simples, TributosItemOrcamento& t) {
    // Resale takes precedence over the PisCofins99 option. With neither set, the item keeps the
    // quote's quantity and price, zero rates and blank PIS and COFINS codes.
    if (Config.Revenda) {
        // The DAO was built over valoresProduto, so the row it finds for this product, state and
        // unit is read from that query.
        produtos.ObterValoresPorUF(QString::number(codProd), destino.ufTaxas, texto(q, "UNIDADE"));
        if (comLinha(valoresProduto)) {
            t.ipi = dec(valoresProduto, "ALIQIPI");
            // The price must be per unit before the tax margin is taken out of it below.
            volumeItemOrcamento(q, t);
            const Decimal pIva = dec(valoresProduto, "iva");
            const Decimal pIcms = dec(valoresProduto, "icms");
            if (pIva.positivo()) {
                t.icmsSt = pIcms;
                t.iva = pIva;
                t.ivaDesc = dec(valoresProduto, "descIVA");
                // The poverty-fund rate is added to the substitution rate alone: 18 with a fund of
                // 2 gives 20. The ordinary ICMS rate in the other branch does not receive it.
                if (destino.fcp.positivo())
                    t.icmsSt = destino.fcp + pIcms;
                // For another state the margin is subtracted: price 12, iva 40 and calcIVA 50 give
                // 12 × (1 − 0.20) = 9.6000. Within the state the price is divided instead: with
                // descIVA 50, 12 / 1.20 = 10.0000.
                if (destino.outroEstado)
                    t.preco = (t.preco * (Decimal(1) - pIva / Decimal(100) * dec(valoresProduto, "calcIVA") /
                                                           Decimal(100)))
                                  .arredondado(4);
                else
                    t.preco = (t.preco / (pIva / Decimal(100) * t.ivaDesc / Decimal(100) + Decimal(1)))
                                  .arredondado(4);
            } else {
                t.icms = pIcms;
            }
        }
        valoresProduto.Close();
    } else if (Config.PisCofins99) {
        t.cstPis = t.cstCofins = QStringLiteral("99");
        t.icms = Decimal();
        // Code 99 and zero ICMS are the starting point; this option replaces them with the quote's
        // ICMS percentage and the codes found for the CFOP.
        if (Config.TributacaoCfop) {
            t.icms = dec(q, "PERCENTICMS");
            pisCofinsItemOrcamento(cfopQ, ncm, sit, simples, t);
        }
    }
}

// The rates of the item's NCM; its situation when the quote gives none.
void tributosDoNcmOrcamento(const ConfigImportaOrcamento& Config, TDBQuery& q, TDBQuery& ncm,
                            const QString& cfop, const Decimal& fcp, QString& sit, TField& sitTrib,
                            TributosItemOrcamento& t) {
    // sit is a reference, so the NCM's situation also reaches the caller, which tests it for
    // resale and writes SIT_TRIB again before posting.
    if (sit.isEmpty()) {
        sit = texto(ncm, "CST");
        sitTrib.SetAsString(sit);
    }
    t.ipi = dec(ncm, "ALIQIPI");
    t.pis = dec(ncm, "ALIQ_PIS");
    t.cofins = dec(ncm, "ALIQ_COFINS");
    // Converted first because the substitution branch below divides t.preco, and a later
    // conversion would overwrite that result.
    if (Config.Revenda)
        volumeItemOrcamento(q, t);
    // Matches 5.401 and 6.401 alike. An item with another CFOP leaves this function with its ICMS
    // and substitution rates still at zero.
    if (cfop.endsWith(QLatin1String("401"))) {
        const Decimal nIva = dec(ncm, "iva");
        if (nIva.positivo()) {
            t.icmsSt = dec(ncm, "icms");
            t.iva = nIva;
            t.ivaDesc = dec(ncm, "descIVA");
            if (fcp.positivo())
                t.icmsSt = fcp + dec(ncm, "icms");
            // Takes the substitution margin back out of the quoted price. With iva 40 and descIVA
            // 50 the divisor is 0.40 × 0.50 + 1 = 1.20, so a price of 12 becomes 10.0000.
            t.preco =
                (t.preco / (nIva / Decimal(100) * t.ivaDesc / Decimal(100) + Decimal(1))).arredondado(4);
        } else {
            t.icms = dec(ncm, "icms");
            t.icmsRed = dec(ncm, "icmsRed");
        }
    }
}

} // namespace

// The queries share the sale's connection, so what they read belongs to the same transaction as
// the sale being edited. m_consulta is a scratch query, reused later for the customer lookup and
// closed after each use.
ImportaOrcamento::ImportaOrcamento(VendaDados& venda) : m_venda(venda) {
    TDBConnection* c = &venda.Conexao();
    m_orcamentos = std::make_unique<TDBQuery>(c);
    m_itens = std::make_unique<TDBQuery>(c);
    m_consulta = std::make_unique<TDBQuery>(c);
    m_fonteOrcamentos = std::make_unique<TDataSource>(m_orcamentos.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    abrirConsulta(
        *m_consulta,
        QStringLiteral(R"(select "SAIDA_IMPORTA_ORC_SOMENTE_APROVADO", "SAIDA_IMPORTA_ORC_REVENDA", )"
                       R"("SAIDA_IMPORTA_ORC_PIS_COFINS_99", "SAIDA_IMPORTA_ORC_TRIBUTACAO_CFOP" )"
                       R"(from "CADEMP" where "CODEMP" = :cod)"),
        {{QStringLiteral("cod"), venda.Sessao().CodEmpresa}});
    // Without a company row the options keep the defaults of Config.
    if (!m_consulta->IsEmpty()) {
        Config.SomenteAprovado = m_consulta->Fields(0).AsBoolean();
        Config.Revenda = m_consulta->Fields(1).AsBoolean();
        Config.PisCofins99 = m_consulta->Fields(2).AsBoolean();
        Config.TributacaoCfop = m_consulta->Fields(3).AsBoolean();
    }
    m_consulta->Close();
}

ImportaOrcamento::~ImportaOrcamento() = default;

FiltroOrcamento ImportaOrcamento::FiltroInicial() const {
    return Config.Revenda ? FiltroOrcamento::NumeroProposta : FiltroOrcamento::Aprovado;
}

// Lists quotes not yet invoiced, narrowed by the filter, and then loads the items of the current
// one. The joins are inner, so a quote whose customer or salesperson has no row does not appear.
void ImportaOrcamento::Pesquisar(FiltroOrcamento filtro, const QString& textoPesquisa) {
    QString sql = QStringLiteral(
        R"(select "ORC".*, "CADCLI"."CODCLI", "CADCLI"."NOME", "CADCLI"."NAO_CONTRIBUINTE_ICMS", )"
        R"("CADCLI"."RAZAOSOC", "CADCLI"."CODCIDADE", cv."NOME" as "nomeVend" from "ORC", "CADCLI", )"
        R"("CADVEND" cv where "ORC"."CODCLI" = "CADCLI"."CODCLI" and ("FATURADO" = false or )"
        R"("FATURADO" is null) and cv."CODVEND" = "ORC"."CODVEND")");
    QVariantMap p;
    if (filtro == FiltroOrcamento::NumeroProposta) {
        // Nine digits fit in an int, so toInt cannot overflow. "12.345" searches for 12345; text
        // with no digits, or zero, adds no condition and lists the open quotes of every number.
        const QString d = digitosDe(textoPesquisa).left(9);
        if (!d.isEmpty() && d.toInt() > 0) {
            sql += QStringLiteral(R"( and "ORC"."CODVENDA" = :P1)");
            p.insert(QStringLiteral("P1"), d.toInt());
        }
    } else {
        // The text is a bound pattern; its own wildcards are kept as text.
        QString padrao = textoPesquisa.toUpper();
        // The backslash has to be doubled first; done last, it would also double the ones added
        // before % and _. A search for "50%" becomes "50\%" inside the pattern.
        padrao.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'%', QStringLiteral("\\%"))
            .replace(u'_', QStringLiteral("\\_"));
        sql += QStringLiteral(R"( and ( Upper(cv."NOME") Like Upper(:P1) or )"
                              R"(Upper("CADCLI"."RAZAOSOC") Like Upper(:P1) ))");
        p.insert(QStringLiteral("P1"), QLatin1Char('%') + padrao + QLatin1Char('%'));
        switch (filtro) {
        case FiltroOrcamento::Aprovado:
            sql += QStringLiteral(R"( and "STATUS" = 'APROVADO' Order By "ORC"."DATA_FIN" desc, )"
                                  R"("CADCLI"."RAZAOSOC")");
            break;
        case FiltroOrcamento::Finalizado:
            sql += QStringLiteral(R"( and "STATUS" = 'FINALIZADO' Order By "ORC"."DATA_FINALIZADO" desc, )"
                                  R"("CADCLI"."RAZAOSOC")");
            break;
        default:
            sql += QStringLiteral(R"( Order By "ORC"."DATA" desc, "CADCLI"."RAZAOSOC")");
        }
    }
    abrirConsulta(*m_orcamentos, sql, p);
    // The items query is not linked to the quotes by itself, so it is reopened for the row the new
    // result stands on.
    AbrirItens();
}

// Must run again when the current quote changes: Importar takes the header from m_orcamentos but
// the items from whatever this last opened. The sort order matters too, since items enter the sale
// in the order of these rows.
void ImportaOrcamento::AbrirItens() {
    // With no quote, -1 is used as the number, so the query still opens and replaces the previous
    // quote's items.
    const int numero =
        comLinha(*m_orcamentos) ? m_orcamentos->FieldByName(QStringLiteral("CODVENDA")).AsInteger() : -1;
    abrirConsulta(
        *m_itens,
        QStringLiteral(
            R"(select sum(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO") total_item, i."CODVENDA", i."CODPROD", )"
            R"(i."ITEMVEN_QTDE", i."ITEMVEN_PRECO", i."COMPLEMENTO", i."TIPO_VENDA", i."VALOR_VISTA", )"
            R"(i."CALC_VOL", i."PERCENTICMS", c."NUMCFOP", c."ST", c."NCM", c."UNIDADE", )"
            R"(c."VALOR_CUSTO_MEDIO", c."DESCRICAO", c."QTDE_VOL", c."REFERENCIA", c."VALORFV" )"
            R"(from "ITEMORC" i, "CADPROD" c where c."CODPROD" = i."CODPROD" and i."CODVENDA" = :p1 )"
            R"(group by i."ID_ITEMORC", c."CODPROD", i."CODVENDA", i."CODPROD", i."ITEMVEN_QTDE", )"
            R"(i."ITEMVEN_PRECO", i."COMPLEMENTO", i."TIPO_VENDA", i."VALOR_VISTA", i."CALC_VOL", )"
            R"(i."PERCENTICMS", i."N_ITEM" )") +
            (Config.PisCofins99 ? QStringLiteral(R"(order by i."N_ITEM", i."ID_ITEMORC")")
                                : QStringLiteral(R"(order By c."DESCRICAO", i."ID_ITEMORC")")),
        {{QStringLiteral("p1"), numero}});
}

// The reason is kept in m_erro as well as shown, so it is still available after the message
// closes; Importar clears it at the start of each attempt.
void ImportaOrcamento::recusar(const QString& mensagem, const QString& titulo) {
    m_erro = mensagem;
    ApplicationMessageBox(mensagem, titulo, MB_OK | MB_ICONINFORMATION);
}

// Checks the preconditions, then copies header, items and discount inside one savepoint. The
// result is true only when the whole quote went in; a failure inside the savepoint restores the
// sale and returns false with the reason shown.
bool ImportaOrcamento::Importar() {
    m_erro.clear();
    if (!comLinha(*m_orcamentos)) {
        recusar(QStringLiteral("Selecione a proposta a importar!"), kTitulo);
        return false;
    }
    // The approval rule binds only the group "user"; other groups may import a quote in any
    // status.
    if (Config.SomenteAprovado && m_venda.Sessao().Grupo == QLatin1String("user") &&
        texto(*m_orcamentos, "STATUS") != QLatin1String("APROVADO")) {
        recusar(QStringLiteral("Importação permitida somente para status APROVADO!"), kTitulo);
        return false;
    }
    if (!m_venda.Editando()) {
        recusar(QStringLiteral("Inclua ou altere a saída antes de importar a proposta!"), kTitulo);
        return false;
    }
    // An item the user left open is posted before the snapshot and outside the savepoint, so a
    // failed import does not undo it.
    m_venda.PostarItem();

    TDBQuery& v = m_venda.ZTVendas();
    // The header as it was: a failure puts it back together with the rows the savepoint undoes.
    std::vector<QVariant> cabecalho;
    // The savepoint undoes rows in the database, not values held in the dataset's edit buffer.
    // Fields are saved and put back by position, so the field list must not change in between.
    cabecalho.reserve(size_t(v.FieldCount()));
    for (int i = 0; i < v.FieldCount(); ++i)
        cabecalho.push_back(v.Fields(i).Value());
    const int nItemAntes = m_venda.n_item;
    const auto origemAntes = m_venda.OrigemDesconto;

    const auto campo = [&](const char* nome) -> TField& { return v.FieldByName(QString::fromLatin1(nome)); };
    const auto orc = [&](const char* nome) -> TField& {
        return m_orcamentos->FieldByName(QString::fromLatin1(nome));
    };
    try {
        m_venda.Conexao().RunInSavepoint([&] {
            const int numero = orc("CODVENDA").AsInteger();
            // The customer comes first because importarItens reads it back from the header to find
            // the state and the contributor flag.
            campo("CODCLI").SetValue(orc("CODCLI").Value());
            campo("CODVEND").SetValue(orc("CODVEND").Value());
            campo("CODFORMAPAGTO").SetValue(orc("CODFORMAPAGTO").Value());
            campo("TIPOPAGTO").SetValue(orc("TIPOPAGTO").Value());
            campo("CODORC").SetAsInteger(numero);
            const QDateTime hoje = m_venda.LerDataServidor();
            campo("DATA").SetAsDateTime(hoje);
            campo("DATANF").SetAsDateTime(hoje);
            campo("CODCIDADE").SetValue(orc("CODCIDADE").Value());
            // A CFOP already in the header is respected. Otherwise the first two characters of the
            // city codes decide: a sale city starting with 35 and a company city starting with 33
            // give 6.102, equal prefixes give 5.102.
            if (campo("NUMCFOP").AsString().trimmed().isEmpty()) {
                const QVariant cidadeEmpresa = m_venda.Conexao().ExecSQLScalar(
                    QStringLiteral(R"(select "CODCIDADE" from "CADEMP" where "CODEMP" = :e)"),
                    {{QStringLiteral("e"), m_venda.Sessao().CodEmpresa}});
                const QString ufVenda = campo("CODCIDADE").AsString().trimmed().left(2);
                const QString ufEmpresa = cidadeEmpresa.toString().trimmed().left(2);
                campo("NUMCFOP").SetAsString(ufVenda != ufEmpresa ? QStringLiteral("6.102")
                                                                  : QStringLiteral("5.102"));
            }

            QStringList bonificacoes, trocas;
            importarItens(numero, bonificacoes, trocas);
            // TOTAL has to include the imported items before it is compared with the quote's total
            // further down.
            m_venda.AtualizaTotalizadores();

            // Appends to the text already in DADOSADIC; for items 2 and 5 the middle reads
            // "item(s): 2, 5, sem valor comercial".
            const auto texto = [&](const QString& abertura, const QStringList& itens) {
                campo("DADOSADIC")
                    .SetAsString(campo("DADOSADIC").AsString() + abertura + QStringLiteral("item(s): ") +
                                 itens.join(QStringLiteral(", ")) +
                                 QStringLiteral(", sem valor comercial. ICMS-ST recolhido "
                                                "conforme legislação vigente."));
            };
            if (!bonificacoes.isEmpty()) {
                texto(QStringLiteral(" Mercadoria remetida em bonificação "), bonificacoes);
                campo("NUMCFOP").SetAsString(trocarFinal(campo("NUMCFOP").AsString(), QStringLiteral("910")));
                campo("CODFORMAPAGTO").Clear();
                campo("TIPOPAGTO").Clear();
            }
            if (!trocas.isEmpty()) {
                texto(QStringLiteral(" Remessa em substituição por garantia "), trocas);
                // Runs after the bonus block, so a quote with both kinds ends with the exchange
                // CFOP: 5.102 becomes 5.910 and then 5.949.
                campo("NUMCFOP").SetAsString(trocarFinal(campo("NUMCFOP").AsString(), QStringLiteral("949")));
                campo("CODFORMAPAGTO").Clear();
                campo("TIPOPAGTO").Clear();
            }

            // The discount that brings the sale to the quote's total; an NF-e carries no negative discount.
            const Decimal totalVenda = Decimal::fromVariant(campo("TOTAL").Value());
            const Decimal totalOrc = dec(*m_orcamentos, "TOTAL");
            const Decimal descOrc = dec(*m_orcamentos, "DESCVALOR");
            Decimal d;
            // In this case the two discount terms cancel out and the result is the sale's total
            // minus the quote's. Sale 100, quote 90 and quote discount 10 give d = 0 and a
            // discount of 10; sale 80, quote 90 and no discount give −10, which is raised to zero.
            if (!(totalVenda == totalOrc - descOrc) && totalOrc.positivo())
                d = totalVenda - totalOrc - descOrc;
            if (descOrc.positivo() || !d.isZero()) {
                Decimal desconto = descOrc + d;
                if (desconto < Decimal())
                    desconto = Decimal();
                campo("DESCVALOR").SetAsString(ComCasas(desconto.arredondado(2), 2));
                // Set before the totals are recomputed, so that pass already sees a discount
                // entered as a value.
                m_venda.OrigemDesconto = OrigemDesconto::Valor;
                m_venda.AtualizaTotalizadores();
            }
        });
    } catch (const std::exception& e) {
        // The half-filled item is dropped before the header is restored and the items are
        // reloaded. The reload is needed because the item dataset may still hold rows the
        // savepoint has removed.
        m_venda.CancelarItem();
        for (int i = 0; i < v.FieldCount(); ++i)
            v.Fields(i).SetValue(cabecalho[size_t(i)]);
        m_venda.abrirItens(m_venda.CodVenda());
        // Restored after the reload, so the counter ends at its earlier value whatever the reload
        // did to it.
        m_venda.n_item = nItemAntes;
        m_venda.OrigemDesconto = origemAntes;
        recusar(QStringLiteral("A proposta não foi importada; a saída ficou como estava. Motivo: ") +
                    QString::fromUtf8(e.what()),
                kTitulo);
        return false;
    }
    return true;
}

// Runs inside Importar's savepoint, and an exception from here abandons the whole import, not just
// one item. Each quote row is added as a product, given its codes and rates, and posted before the
// next. The two lists return the numbers of bonus and exchange items for the header texts.
void ImportaOrcamento::importarItens(int numero, QStringList& bonificacoes, QStringList& trocas) {
    TDBQuery& it = m_venda.ZTItemVenda();
    TDBQuery& q = *m_itens;
    const FonteVenda& fonte = m_venda.Fonte();
    const auto campo = [&](const char* nome) -> TField& { return it.FieldByName(QString::fromLatin1(nome)); };
    const auto definir = [&](const char* nome, const Decimal& valor, int casas) {
        campo(nome).SetAsString(ComCasas(valor, casas));
    };

    // The destination depends on the customer alone, so it is looked up once for all items.
    const DestinoItensOrcamento destino = destinoItensOrcamento(m_venda, *m_consulta);

    // Declared before the DAO that works on it, so it is destroyed after that DAO.
    TDBQuery valoresProduto(&m_venda.Conexao());
    TModeloDAOProduto produtos(talvex::registers::ConsultasProduto::sobre(m_venda.Conexao(), valoresProduto));

    for (q.First(); !q.Eof(); q.Next()) {
        const int codProd = q.FieldByName(QStringLiteral("CODPROD")).AsInteger();
        const QString descricao = texto(q, "DESCRICAO");
        if (!m_venda.AdicionaProduto(QString::number(codProd), QStringLiteral("codigoID"), 0))
            throw FalhaImportacao(QStringLiteral("o produto %1 (%2) não pôde ser incluído.")
                                      .arg(codProd)
                                      .arg(descricao)
                                      .toStdString());
        // Read only after AdicionaProduto, when the new row is current; the number serves the
        // bonus and exchange lists and the error message.
        const int nItem = campo("N_ITEM").AsInteger();

        // The quote's quantity and price; the product's codes as the quote's rules give them.
        TributosItemOrcamento trib;
        trib.qtde = dec(q, "ITEMVEN_QTDE");
        trib.preco = dec(q, "ITEMVEN_PRECO");
        campo("CODORCIMP").SetAsInteger(numero);
        QString cfop = texto(q, "NUMCFOP");
        // An item for another state gets the leading 6, so 5.102 becomes 6.102. The empty check
        // protects the access to the first character.
        if (destino.outroEstado && !cfop.isEmpty())
            cfop[0] = u'6';
        QString sit = texto(q, "ST");
        if (destino.naoContribuinte) {
            sit = QStringLiteral("102");
            cfop = trocarFinal(texto(q, "NUMCFOP"), QStringLiteral("101"));
        }
        // Compares the CFOP as already adjusted: an item turned into 6.102 matches neither case
        // and keeps its situation.
        if (Config.TributacaoCfop) {
            if (cfop == QLatin1String("5.102"))
                sit = QStringLiteral("000");
            else if (cfop == QLatin1String("5.405"))
                sit = QStringLiteral("060");
        }
        campo("REFERENCIA_ITEM").SetAsString(texto(q, "REFERENCIA"));
        campo("VALOR_FINAL_ITEM").SetValue(q.FieldByName(QStringLiteral("VALORFV")).Value());
        campo("NCM_ITEM").SetAsString(texto(q, "NCM"));
        campo("DESC_ITEM").SetAsString(descricao);
        campo("UNIDADE").SetAsString(texto(q, "UNIDADE"));
        campo("COMPLEMENTO").SetAsString(q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString());
        campo("VALOR_VISTA").SetValue(q.FieldByName(QStringLiteral("VALOR_VISTA")).Value());
        const QString tipo = texto(q, "TIPO_VENDA");
        campo("TIPO_VENDA").SetAsString(Config.Revenda ? QStringLiteral("REVENDA") : tipo);
        campo("SOMA_VALOR_ITEM").SetAsBoolean(true);

        // The lookup is given digits only, "5102" for "5.102", and leaves its row in the shared
        // ZQCFOP.
        TModeloDAOCFOP(*fonte.ZQCFOP).Consultar(0, digitosDe(cfop));
        TDBQuery& cfopQ = *fonte.ZQCFOP;
        campo("SIT_TRIB").SetAsString(sit);
        m_venda.lerNCM(texto(q, "NCM"));
        TDBQuery& ncm = *fonte.ZQNCM;
        // Whether the NCM has a row decides the source of the rates: the NCM itself, or the
        // product and the generic codes.
        const bool temNcm = comLinha(ncm);

        if (!temNcm)
            tributosDoProdutoOrcamento(Config, produtos, valoresProduto, q, codProd, destino, sit, cfopQ, ncm,
                                       m_venda.Config.SimplesNacional, trib);
        else
            tributosDoNcmOrcamento(Config, q, ncm, cfop, destino.fcp, sit, campo("SIT_TRIB"), trib);
        ncm.Close();
        cfopQ.Close();
        // Bonus and exchange items, whatever the NCM: their CFOP, situation and the number in the texts.
        if (tipo == QStringLiteral("Bonificação") || tipo == QLatin1String("Troca")) {
            const bool bonus = tipo == QStringLiteral("Bonificação");
            cfop = trocarFinal(texto(q, "NUMCFOP"), bonus ? QStringLiteral("910") : QStringLiteral("949"));
            sit = QStringLiteral("900");
            campo("COMPLEMENTO")
                .SetAsString(campo("COMPLEMENTO").AsString() +
                             (bonus ? QStringLiteral(" Bonificação") : QStringLiteral(" Troca")));
            (bonus ? bonificacoes : trocas).append(QString::number(nItem));
        }
        // Comes after the bonus and exchange step, whose situation 900 matches neither code and
        // passes unchanged.
        if (Config.Revenda) {
            if (sit == QLatin1String("102"))
                sit = QStringLiteral("101");
            else if (sit == QLatin1String("202"))
                sit = QStringLiteral("201");
        }

        // CFOP and situation are written here in their final form, since the steps above may have
        // changed both after SIT_TRIB was first set.
        campo("NUMCFOP").SetAsString(cfop);
        campo("SIT_TRIB").SetAsString(sit);
        // Values are stored as text with a fixed number of places: four for the quantity and the
        // rates, five for the price.
        definir("ITEMVEN_QTDE", trib.qtde, 4);
        definir("ITEMVEN_PRECO", trib.preco, 5);
        definir("PERCENTIPI", trib.ipi, 4);
        definir("PERCENTPIS", trib.pis, 4);
        definir("PERCENTCOFINS", trib.cofins, 4);
        definir("PERCENTICMS_SUBST", trib.icmsSt, 4);
        definir("IVA", trib.iva, 4);
        definir("IVADESC", trib.ivaDesc, 4);
        definir("PERCENTICMS", trib.icms, 4);
        definir("PERCENTREDICMS", trib.icmsRed, 4);
        campo("CST_PIS").SetAsString(trib.cstPis);
        campo("CST_COFINS").SetAsString(trib.cstCofins);
        campo("VALOR_PED").SetAsFloat(0);
        campo("UN_ITEM").SetAsString(texto(q, "UNIDADE"));
        // The post runs the sale's item rules (item value, cost, tax-reform class) and writes the row.
        try {
            m_venda.PostarItem();
        } catch (const EDatabaseError& e) {
            // A refused post is rethrown with the item's number and description, so the message in
            // Importar tells the user which line of the quote to look at.
            throw FalhaImportacao(QStringLiteral("o item %1 (%2) não foi gravado: %3")
                                      .arg(nItem)
                                      .arg(descricao, QString::fromUtf8(e.what()))
                                      .toStdString());
        }
    }
}

} // namespace talvex::sales
