/*
 * Prints the receipt a customer gets for instalments received, either from receivables or from a
 * service order. Montar reads the company's options, the chosen VCTOVENDA rows and the customer,
 * and gathers them in m_modelo. Unless an option turns it off, a further query adds the customer's
 * open balance. MontarRecibo lays the model out, and the result stays in m_relatorio for
 * RelatCompRec, which must not be called before Montar.
 */
#include "reports/finance/rel_comp_rec.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report_format.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// The highest instalment of the row's origin: each origin code the row carries narrows the search.
const char* const kUltimaParcela =
    R"((select max(x."PARCELA") from "VCTOVENDA" x where )"
    R"((coalesce(v."CODVENDA", 0) = 0 or x."CODVENDA" = v."CODVENDA") and )"
    R"((coalesce(v."CODREC_AVULSO", 0) = 0 or x."CODREC_AVULSO" = v."CODREC_AVULSO") and )"
    R"((coalesce(v."CODSERV", 0) = 0 or x."CODSERV" = v."CODSERV")) as ultima_parcela)";

} // namespace

Tfrmrelcomprec::Tfrmrelcomprec(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The request's CodEmpresa selects the options, while the place, the date line's state and the
// signer come from Empresa(). The two are read independently, so the caller has to keep them on
// the same company.
Report& Tfrmrelcomprec::Montar(const PedidoReciboRecebido& pedido) {
    const auto opcoes = talvex::data::OpcoesDaEmpresa::Ler(Conexao(), pedido.CodEmpresa);
    // Decides three things below: where the form of payment comes from, the prefix of the code,
    // and whether notes and description are copied.
    const bool servico = pedido.Origem == OrigemRecibo::OrdemServico;

    // A service order's instalment takes the order's form of payment; a receivable its own, else its
    // document's.
    TDBQuery& parcelas = NovaConsulta(
        QStringLiteral(R"(select v.*, %1, f."DESCFORMAPAGTO" from "VCTOVENDA" v )"
                       R"(left join "VENDAS" ve on ve."CODVENDA" = v."CODVENDA" )"
                       R"(left join "SERVICOS" s on s."CODSERV" = v."CODSERV" )"
                       R"(left join "CADFORMAPAGTO" f on f."CODFORMAPAGTO" = %2 )"
                       R"(where v."ID_VCTOVENDA" = any(:ids::int[]) )"
                       R"(order by array_position(:ids::int[], v."ID_VCTOVENDA"))")
            .arg(QString::fromLatin1(kUltimaParcela),
                 servico ? QStringLiteral(R"(s."CODFORMAPAGTO")")
                         : QStringLiteral(
                               R"(coalesce(v."CODFORMAPAGTO", ve."CODFORMAPAGTO", s."CODFORMAPAGTO"))")));
    // The ids are sent as text and cast to int[]; array_position then restores the order of
    // selection, which the database would not otherwise guarantee.
    parcelas.ParamByName(QStringLiteral("ids")).SetAsString(ListaCodigos(pedido.Parcelas));
    parcelas.Open();

    // Clears lines left by an earlier call, since the loop below appends to them.
    m_modelo = ModeloRecibo();
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        LinhaRecibo l;
        const int venda = parcelas.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
        const int avulso = parcelas.FieldByName(QStringLiteral("CODREC_AVULSO")).AsInteger();
        // The first origin that applies wins. On a service order's receipt the code is S with
        // CODSERV, whatever else the row carries. Otherwise sale 8 gives V8, even if CODREC_AVULSO
        // is also filled; with no sale, stand-alone receivable 3 gives R3; a row with neither
        // falls back to S and CODSERV.
        const QString codigo = servico      ? QStringLiteral("S") + TextoCampo(parcelas, "CODSERV")
                               : venda > 0  ? QStringLiteral("V") + QString::number(venda)
                               : avulso > 0 ? QStringLiteral("R") + QString::number(avulso)
                                            : QStringLiteral("S") + TextoCampo(parcelas, "CODSERV");
        l.Valor = ValorCampo(parcelas, "VALOR");
        l.ValorPago = ValorCampo(parcelas, "VALORPAGO");
        // Discount and surcharge have no column on this receipt, so they are kept as amounts in
        // the line and do not appear among the texts of Colunas.
        l.Desconto = ValorCampo(parcelas, "DESC_VALOR");
        l.Acrescimo = ValorCampo(parcelas, "VALOR_ACRES");
        // Eight texts in the order of the eight entries of m_modelo.Colunas further down; both
        // lists have to change together.
        l.Colunas = {codigo,
                     TextoCampo(parcelas, "PARCELA") + QStringLiteral(" / ") +
                         TextoCampo(parcelas, "ultima_parcela"),
                     DiaCampo(parcelas, "VCTO"),
                     Moeda(l.Valor),
                     Moeda(l.ValorPago),
                     TextoCampo(parcelas, "TIPOPAGTO"),
                     TextoCampo(parcelas, "DESCFORMAPAGTO"),
                     TextoCampo(parcelas, "NF")};
        // A service order's receipt shows its instalment only.
        if (!servico) {
            l.Observacao = TextoCampo(parcelas, "OBS");
            l.Descricao = TextoCampo(parcelas, "DESCRICAO");
        }
        m_modelo.Linhas.push_back(l);
    }

    TDBQuery& cliente = NovaConsulta(QStringLiteral(
        R"(select c."CODCLI", c."RAZAOSOC", c."CPF", c."RUA", c."NUMERO", c."BAIRRO", c."CEP", c."TEL", )"
        R"(c."TEL2", c."TEL3", coalesce(cid."DESCRICAO", c."CIDADE") as "CIDADE", )"
        R"(coalesce(cid."UF", c."UF") as "UF" from "CADCLI" c )"
        R"(left join "CADCIDADE" cid on cid."CODCIDADE" = c."CODCIDADE" where c."CODCLI" = :cli)"));
    // The left join keeps the customer when the city code matches nothing, and the city and state
    // typed in CADCLI are then used.
    cliente.ParamByName(QStringLiteral("cli")).SetAsInteger(pedido.CodCli);
    cliente.Open();

    // Read once because the number also picks its own label: what EhCPF accepts is shown as CPF,
    // everything else as CNPJ.
    const QString cpf = TextoCampo(cliente, "CPF");
    m_modelo.Titulo = QStringLiteral("COMPROVANTE DE RECEBIMENTO");
    m_modelo.Local = LocalEData(Empresa().CIDADE, Empresa().UF, Hoje);
    m_modelo.Compacto = opcoes.Ligada(QStringLiteral("OPCAO_IMPRESSAO_COMPACTA"));
    m_modelo.Pessoa = {
        {{0, 30, QStringLiteral("Cod. Cli.: ") + TextoCampo(cliente, "CODCLI")},
         {32, 110, QStringLiteral("Cliente: ") + TextoCampo(cliente, "RAZAOSOC"), true},
         {144, 54, (EhCPF(cpf) ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + cpf, true}},
        {{0, 198,
          QStringLiteral("Logradouro: ") + TextoCampo(cliente, "RUA") + QStringLiteral(", ") +
              TextoCampo(cliente, "NUMERO") + QStringLiteral("  Bairro: ") + TextoCampo(cliente, "BAIRRO")}},
        {{0, 70, QStringLiteral("Cidade: ") + TextoCampo(cliente, "CIDADE")},
         {72, 20, QStringLiteral("UF: ") + TextoCampo(cliente, "UF")},
         {94, 34, QStringLiteral("CEP: ") + TextoCampo(cliente, "CEP")},
         {130, 68,
          QStringLiteral("Fones: ") + TextoCampo(cliente, "TEL") + u' ' + TextoCampo(cliente, "TEL2") + u' ' +
              TextoCampo(cliente, "TEL3")}}};

    // The option is worded in the negative, so the balance line appears unless it is switched on.
    // When it is on, the balance query is not run at all.
    m_modelo.ComSaldo = !opcoes.Ligada(QStringLiteral("OPCAO_RECIBO_SEM_SALDO"));
    if (m_modelo.ComSaldo) {
        TDBQuery& saldo = NovaConsulta(QStringLiteral(
            R"(select coalesce(sum(coalesce("VALOR", 0) - coalesce("VALORPAGO", 0)), 0) as total_receber )"
            R"(from "VCTOVENDA" where "NP" = 0 and "CODCLI" = :P1)"));
        // The sum covers the customer's rows with NP 0, not just the instalments on this receipt.
        // Open rows of 100 with 40 paid and 50 with nothing paid give 60 + 50 = 110. A customer
        // with no such rows gets 0 through the outer coalesce.
        saldo.ParamByName(QStringLiteral("P1")).SetAsInteger(pedido.CodCli);
        saldo.Open();
        const Currency devido = ValorCampo(saldo, "total_receber");
        // A positive amount is money the customer owes and gets a dash in front, so 110 prints as
        // a debt; zero or less gets the label without the added dash.
        m_modelo.Saldo =
            (devido > Currency() ? QStringLiteral("Saldo Atual: - ") : QStringLiteral("Saldo Atual: ")) +
            ReportFormat::FormatCurrency(devido.toDouble());
    }
    m_modelo.Colunas = {
        {1, 18, "Código", Qt::AlignLeft, false},       {20, 18, "Parcela", Qt::AlignHCenter, false},
        {39, 22, "Vencimento", Qt::AlignLeft, false},  {62, 26, "Valor", Qt::AlignRight, false},
        {89, 26, "Valor Pago", Qt::AlignRight, true},  {117, 28, "Tipo Pagto", Qt::AlignLeft, true},
        {146, 32, "Forma Pagto", Qt::AlignLeft, true}, {179, 20, "Nº DOC/NF", Qt::AlignLeft, false}};
    m_modelo.RotuloTotal = QStringLiteral("   TOTAL RECEBIMENTO: ");
    m_modelo.Tracos = 57;
    // Here the company received the money, so it signs, where the payment receipt names the
    // supplier.
    m_modelo.Assinante = Empresa().RAZAOSOC;
    m_relatorio = &MontarRecibo(*this, QStringLiteral("Comprovante de Pagamento"), m_modelo, Somas);
    return *m_relatorio;
}

} // namespace talvex::reports
