// The rental rules of the service-order record: rental figures and totals, rental days, the searches and the
// building site's postal code.
#include "data/controller_utils.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "services/modelo_dao_servicos.h"
#include "services/prestserv_dados.h"
#include "services/prestserv_renovacao.h"
#include "services/servicos_comuns.h"

#include <cmath>

namespace talvex::services {

using namespace comum;

namespace {
// Days a row counts: an empty or 0 (or negative) count is one day.
const char* const kDias = R"((case when coalesce(i."QTDE_DIA", 0) > 0 then i."QTDE_DIA" else 1 end))";
} // namespace

// Fills the fields that CamposLocacao adds, so those must exist on d. With 10 hired, 4 returned, 3
// days and a daily price of 2.00, qtdeRestante is 6, somaLocacao 60, valorRestante 36 and
// valorDevolvido 24; the last two add up to somaLocacao.
void CalcularLocacao(TDataSet& d) {
    const Currency qtde = valor(d, "ITEMVEN_QTDE"), dev = valor(d, "QTDE_DEVOLVIDA");
    const Currency loc = valor(d, "VLR_LOCACAO");
    // A count of 0 or less is charged as one day, the same rule kDias applies in the SQL totals.
    // The two must change together, or the rows on screen stop agreeing with the order's total.
    const Currency dias = valor(d, "QTDE_DIA") > Currency() ? valor(d, "QTDE_DIA") : Currency(1);
    d.FieldByName(QStringLiteral("qtdeRestante")).SetAsCurrency(qtde - dev);
    d.FieldByName(QStringLiteral("somaLocacao")).SetAsCurrency(dias * qtde * loc);
    d.FieldByName(QStringLiteral("valorRestante")).SetAsCurrency(dias * (qtde - dev) * loc);
    d.FieldByName(QStringLiteral("valorDevolvido")).SetAsCurrency(dias * dev * loc);
}

// The names must match those CalcularLocacao writes to, since it finds the fields by name.
// UsarLocacao closes its dataset before calling this.
void CamposLocacao(TDataSet& linhas) {
    for (const char* nome : {"qtdeRestante", "somaLocacao", "valorRestante", "valorDevolvido"})
        linhas.AddCalculatedField(QString::fromLatin1(nome), TFieldType::ftBCD).DisplayFormat =
            QStringLiteral("#,##0.00");
}

// Switches the document to rental once; later calls return at once. Running it again would add the
// calculated fields twice and wrap OnCalcFields around itself.
void PrestServDados::UsarLocacao() {
    if (Locacao)
        return;
    // The flag also changes quantidadeEmEstoque, which from here on subtracts the returned
    // quantity.
    Locacao = true;
    if (!m_cidades) {
        m_cidades = std::make_unique<TDBQuery>(m_conexao.get());
        m_fonteCidades = std::make_unique<TDataSource>(m_cidades.get());
    }
    abrir(*m_cidades,
          QStringLiteral(
              R"(select "CODCIDADE", "DESCRICAO", "UF" from "CADCIDADE" order by "DESCRICAO", "UF")"));
    // Ends the transaction that reading the cities opened on the shared connection.
    m_conexao->Rollback();
    m_itens->Close();
    CamposLocacao(*m_itens);
    m_itens->AddCalculatedField(QStringLiteral("somatotal"), TFieldType::ftBCD).DisplayFormat =
        QStringLiteral("#,##0.00");
    // The handler already installed is copied before being replaced, and runs first, so its
    // calculated fields go on being filled alongside the rental ones.
    const TDataSetNotifyEvent antes = m_itens->OnCalcFields;
    m_itens->OnCalcFields = [antes](TDataSet& d) {
        if (antes)
            antes(d);
        CalcularLocacao(d);
        // The sale value of the row, separate from its rental: 10 units at 5.00 with a discount of
        // 3.00 give 47.00. The days play no part in it.
        d.FieldByName(QStringLiteral("somatotal"))
            .SetAsCurrency(valor(d, "ITEMVEN_PRECO") * valor(d, "ITEMVEN_QTDE") - valor(d, "DESC_ITEM"));
    };
    m_renovacoes = std::make_unique<RenovacoesOS>(*this);
    m_conexao->Rollback();
}

// Returns an SQL expression, not a number; alias must be the one the caller's statement gives the
// item table. In rental, a row of 10 with 4 returned counts 6, and an empty quantity on either
// side counts as 0.
QString PrestServDados::quantidadeEmEstoque(const QString& alias) const {
    if (!Locacao)
        return alias + QStringLiteral(R"(."ITEMVEN_QTDE")");
    return QStringLiteral(R"((coalesce(%1."ITEMVEN_QTDE", 0) - coalesce(%1."QTDE_DEVOLVIDA", 0)))")
        .arg(alias);
}

// Products: the sale value of the rows. Services: the service rows plus the rental of what is still out,
// each part rounded to cents before the sum.
void PrestServDados::atualizaTotalizadoresLocacao() {
    // One row with four figures: 0 the products, 1 the rental of all units, 2 the rental of the
    // returned units, 3 the services. The coalesce around each sum makes an order without rows
    // give 0 instead of null. The day expression is put into the inner strings before the outer
    // arg places them.
    abrir(
        *m_consulta,
        QStringLiteral(R"(select (select %1::text from "SERVITEMVENDA" i where i."CODSERV" = :c), )"
                       R"((select %2::text from "SERVITEMVENDA" i where i."CODSERV" = :c), )"
                       R"((select %3::text from "SERVITEMVENDA" i where i."CODSERV" = :c), )"
                       R"((select %4::text from "SERVITEM" s where s."CODSERV" = :c))")
            .arg(
                ArredondaParSql(QStringLiteral(
                    R"(coalesce(sum(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO" - coalesce(i."DESC_ITEM", 0)), 0))")),
                ArredondaParSql(QStringLiteral(R"(coalesce(sum(i."ITEMVEN_QTDE" * %1 * )"
                                               R"(coalesce(i."VLR_LOCACAO", 0)), 0))")
                                    .arg(QString::fromLatin1(kDias))),
                ArredondaParSql(QStringLiteral(R"(coalesce(sum(coalesce(i."QTDE_DEVOLVIDA", 0) * %1 * )"
                                               R"(coalesce(i."VLR_LOCACAO", 0)), 0))")
                                    .arg(QString::fromLatin1(kDias))),
                ArredondaParSql(QStringLiteral(R"(coalesce(sum(s."ITEMVEN_QTDE" * s."ITEMVEN_PRECO"), 0))"))),
        {{QStringLiteral("c"), CodServ()}});
    const auto dinheiro = [&](int k) { return Currency(m_consulta->Fields(k).AsString().toDouble()); };
    campo(*m_servicos, "TOTALVENDA").SetAsCurrency(dinheiro(0));
    // Subtracting the returned part from the full rental leaves what is still out: services of
    // 100.00, rental of 60.00 and 24.00 returned make 136.00.
    const Currency servicos = dinheiro(3) + dinheiro(1) - dinheiro(2);
    m_consulta->Close();
    campo(*m_servicos, "TOTALSERV").SetAsCurrency(servicos);
    // Without BancoHoras the totals end here: no discount is applied and totaisHoras is not
    // called.
    if (!BancoHoras)
        return;
    // The services stay net of the discount percentage already given.
    const Currency p = valor(*m_servicos, "P_DESC_SERV");
    if (p > Currency()) {
        // Both amounts come from the gross figure in servicos, not from the stored TOTALSERV, so
        // recalculating does not discount twice. With 10% on 136.00 the discount is 13.60 and the
        // total 122.40.
        campo(*m_servicos, "V_DESC_SERV").SetAsCurrency(ArredondaCentavos(p * servicos / Currency(100)));
        campo(*m_servicos, "TOTALSERV")
            .SetAsCurrency(ArredondaCentavos((Currency(1) - p / Currency(100)) * servicos));
    }
    totaisHoras();
}

// Remembers the date on entering the field, for SairPrevEntrega to tell whether it was changed.
void PrestServDados::EntrarPrevEntrega() {
    if (m_editando && campo(*m_servicos, "TIPO_OS").AsString() == QStringLiteral("LOCAÇÃO"))
        aux_data_prev = campo(*m_servicos, "DATAPREVENTREGA").AsDateTime().date();
}

// Turns a changed delivery date of a rental order into the day count of all its rows. The rows are
// rewritten with one common value, replacing counts set row by row.
void PrestServDados::SairPrevEntrega() {
    if (!m_editando || campo(*m_servicos, "TIPO_OS").AsString() != QStringLiteral("LOCAÇÃO"))
        return;
    const QDate fim = campo(*m_servicos, "DATAPREVENTREGA").AsDateTime().date();
    // A cleared or unchanged date leaves the rows' day counts as they are.
    if (!fim.isValid() || fim == aux_data_prev)
        return;
    // The period starts at the last renewal's start, or at the issue date without renewals.
    const QVariant renovacao = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select "DATA_INICIO" from "SERVICOS_RENOVACAO" where "CODSERV" = :c )"
                       R"(order by "N_RENOVACAO" desc nulls last, "ID_SERVICOS_RENOVACAO" desc limit 1)"),
        {{QStringLiteral("c"), CodServ()}});
    const QDate inicio = renovacao.isNull() ? campo(*m_servicos, "DATAEMISSAO").AsDateTime().date()
                                            : renovacao.toDateTime().date();
    // From the 1st to the 11th is 10 days. The same day gives 0 and an earlier date a negative
    // number; both are stored as they come and charged as one day by CalcularLocacao and kDias.
    const qint64 dias = inicio.isValid() ? inicio.daysTo(fim) : 0;
    TDBQuery& l = *m_itens;
    PostarItem(false);
    for (l.First(); !l.Eof(); l.Next()) {
        l.Edit();
        campo(l, "QTDE_DIA").SetAsInteger(dias);
        l.Post();
    }
    // The totals depend on QTDE_DIA, so they are recalculated after the loop has posted the rows.
    AtualizaTotalizadores();
    // The applied date becomes the new reference, so leaving the field again without a change does
    // nothing.
    aux_data_prev = fim;
}

// Searches by the digits of the text alone, so "12/3" looks for 123. Returns false when there are
// no digits, while the order is being edited, or when nothing is found.
bool PrestServDados::Consultar(const QString& texto, TConsultaOS tipo) {
    const QString d = soDigitos(texto);
    if (d.isEmpty())
        return false;
    if (m_editando) {
        // Searches by invoice or NFSe are refused silently during editing; only the search by
        // order tells the user why.
        if (tipo == TConsultaOS::coOrdemServico)
            ShowMessage(QStringLiteral("Salvar a OS antes de consultar!"));
        return false;
    }
    if (tipo == TConsultaOS::coOrdemServico)
        return PesquisarOS(d);
    if (tipo == TConsultaOS::coNFSe)
        return PesquisarNFSe(d);
    // An invoice number: the order's own or one of its instalments', of orders that have instalments.
    bool ok = false;
    // Nine digits fit a 32-bit integer. The instalments are compared by number and the order's own
    // invoice as text, so "00123" finds an instalment with 123 but only an order whose text is
    // "00123". Among several matches the lowest CODSERV wins.
    const qint64 n = d.left(9).toLongLong(&ok);
    const QVariant cod = m_conexao->ExecSQLScalar(
        QStringLiteral(
            R"(select s."CODSERV" from "SERVICOS" s join "VCTOVENDA" v on v."CODSERV" = s."CODSERV" )"
            R"(where v."N_FATURA" = :n or trim(s."N_FATURA") = :t order by s."CODSERV" limit 1)"),
        {{QStringLiteral("n"), ok ? n : -1}, {QStringLiteral("t"), d}});
    if (cod.isNull()) {
        // The transaction is closed before the message, so none stays open while the box waits for
        // the user.
        m_conexao->Rollback();
        ShowMessage(QStringLiteral("Fatura não encontrada!"));
        return false;
    }
    VinculaCodServ(cod.toInt());
    m_conexao->Rollback();
    return true;
}

// Returns true only when an address was written to the order. An empty code, a failed lookup or an
// empty answer leaves the fields untouched.
bool PrestServDados::SairCEP() {
    if (!m_editando)
        return false;
    const QString cep = campo(*m_servicos, "CEP").AsString().trimmed();
    if (cep.isEmpty())
        return false;
    QMap<QString, QString> e;
    try {
        e = TControllerUtils().ConsultarCEP(cep, URLServicoCEP);
    } catch (const std::exception& erro) {
        ShowMessage(QString::fromUtf8(erro.what()));
        return false;
    }
    if (e.isEmpty())
        return false;
    // A part missing from the answer is written as empty text, replacing what was typed. The texts
    // are cut to the lengths given here.
    campo(*m_servicos, "RUA").SetAsString(e.value(QStringLiteral("logradouro")).toUpper().left(100));
    campo(*m_servicos, "COMPLEMENTO").SetAsString(e.value(QStringLiteral("complemento")).toUpper().left(100));
    campo(*m_servicos, "BAIRRO").SetAsString(e.value(QStringLiteral("bairro")).toUpper().left(60));
    // Unlike the texts, the city is replaced only when the answer carries a code above 0;
    // otherwise the order keeps the city it had.
    if (const int cidade = e.value(QStringLiteral("codcidade")).toInt(); cidade > 0)
        campo(*m_servicos, "CODCIDADE").SetAsInteger(cidade);
    return true;
}

} // namespace talvex::services
