/*
 * Prints the receipt for instalments paid to a supplier. Montar runs two queries, one for the
 * chosen VCTOCOMPRA rows and one for the supplier, and copies their values into m_modelo as
 * finished text plus the raw amounts. MontarRecibo then turns that model into the report, with
 * Somas passed alongside. The finished report is kept in m_relatorio, which RelatCompPag
 * dereferences, so Montar has to run first.
 */
#include "reports/finance/rel_comp_pag.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

Tfrmrelcomppag::Tfrmrelcomppag(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Takes the rows from pedido.Parcelas and the supplier from pedido.CodForn as two separate inputs;
// nothing here checks that the instalments belong to that supplier, so the caller must pass a
// matching pair.
Report& Tfrmrelcomppag::Montar(const PedidoReciboPago& pedido) {
    // The highest instalment of the row's own purchase or stand-alone payable.
    TDBQuery& parcelas = NovaConsulta(QStringLiteral(
        R"(select v.*, (select max(x."PARCELA") from "VCTOCOMPRA" x where )"
        R"((coalesce(v."CODCOMPRA", 0) = 0 or x."CODCOMPRA" = v."CODCOMPRA") and )"
        R"((coalesce(v."CODPAG_AVULSO", 0) = 0 or x."CODPAG_AVULSO" = v."CODPAG_AVULSO")) as ultima_parcela, )"
        R"(f."DESCFORMAPAGTO" from "VCTOCOMPRA" v left join "COMPRAS" c on c."CODCOMPRA" = v."CODCOMPRA" )"
        R"(left join "CADFORMAPAGTO" f on f."CODFORMAPAGTO" = coalesce(v."CODFORMAPAGTO", c."CODFORMAPAGTO") )"
        R"(where v."ID_VCTOCOMPRA" = any(:ids::int[]) )"
        R"(order by array_position(:ids::int[], v."ID_VCTOCOMPRA"))"));
    // The list travels as text and is cast to int[] in the statement, once to filter and once to
    // sort. With ids 12 and 7 in that order, row 12 prints before row 7; an id given twice still
    // prints once, at its first position.
    parcelas.ParamByName(QStringLiteral("ids")).SetAsString(ListaCodigos(pedido.Parcelas));
    parcelas.Open();

    // Starts from an empty model, because the loop appends and a second call would otherwise
    // repeat the earlier lines.
    m_modelo = ModeloRecibo();
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        LinhaRecibo l;
        const int compra = parcelas.FieldByName(QStringLiteral("CODCOMPRA")).AsInteger();
        l.Valor = ValorCampo(parcelas, "VALOR");
        l.ValorPago = ValorCampo(parcelas, "VALORPAGO");
        l.Desconto = ValorCampo(parcelas, "DESC_VALOR");
        // The surcharge has no column in this layout; it travels in the line as an amount beside
        // the printed texts.
        l.Acrescimo = ValorCampo(parcelas, "VALOR_ACRES");
        // The nine texts follow the order of m_modelo.Colunas below, so a column added or moved
        // there must change here too. Purchase 15 gives the code C15; a row without a positive
        // CODCOMPRA gives D and its CODPAG_AVULSO.
        l.Colunas = {compra > 0 ? QStringLiteral("C") + QString::number(compra)
                                : QStringLiteral("D") + TextoCampo(parcelas, "CODPAG_AVULSO"),
                     TextoCampo(parcelas, "PARCELA") + QStringLiteral(" / ") +
                         TextoCampo(parcelas, "ultima_parcela"),
                     DiaCampo(parcelas, "VCTO"),
                     Moeda(l.Valor),
                     Moeda(l.ValorPago),
                     TextoCampo(parcelas, "TIPOPAGTO"),
                     TextoCampo(parcelas, "DESCFORMAPAGTO"),
                     Moeda(l.Desconto),
                     TextoCampo(parcelas, "NF")};
        l.Observacao = TextoCampo(parcelas, "OBS");
        l.Descricao = TextoCampo(parcelas, "DESCRICAO");
        m_modelo.Linhas.push_back(l);
    }

    TDBQuery& fornecedor = NovaConsulta(QStringLiteral(
        R"(select f."CODFORN", f."RAZAOSOC", f."CPF", f."RUA", f."BAIRRO", f."CEP", f."TEL", f."TEL2", )"
        R"(coalesce(cid."DESCRICAO", f."CIDADE") as "CIDADE", coalesce(cid."UF", f."UF") as "UF" )"
        R"(from "CADFORN" f left join "CADCIDADE" cid on cid."CODCIDADE" = f."CODCIDADE" )"
        R"(where f."CODFORN" = :forn)"));
    // City and state come from CADCIDADE when the supplier's city code finds a row there, else
    // from the text kept in CADFORN.
    fornecedor.ParamByName(QStringLiteral("forn")).SetAsInteger(pedido.CodForn);
    fornecedor.Open();

    m_modelo.Titulo = QStringLiteral("COMPROVANTE DE PAGAMENTO");
    // Hoje is set when the object is built; a caller wanting another date must assign it before
    // this call.
    m_modelo.Local = LocalEData(Empresa().CIDADE, Empresa().UF, Hoje);
    m_modelo.Pessoa = {{{0, 30, QStringLiteral("Cód. Forn.: ") + TextoCampo(fornecedor, "CODFORN")},
                        {32, 110, QStringLiteral("Fornecedor: ") + TextoCampo(fornecedor, "RAZAOSOC"), true},
                        {144, 54, QStringLiteral("CPF/CNPJ: ") + TextoCampo(fornecedor, "CPF"), true}},
                       {{0, 198,
                         QStringLiteral("Logradouro: ") + TextoCampo(fornecedor, "RUA") +
                             QStringLiteral("  Bairro: ") + TextoCampo(fornecedor, "BAIRRO")}},
                       {{0, 70, QStringLiteral("Cidade: ") + TextoCampo(fornecedor, "CIDADE")},
                        {72, 20, QStringLiteral("U.F.: ") + TextoCampo(fornecedor, "UF")},
                        {94, 34, QStringLiteral("CEP: ") + TextoCampo(fornecedor, "CEP")},
                        {130, 68,
                         QStringLiteral("Telefone: ") + TextoCampo(fornecedor, "TEL") + u' ' +
                             TextoCampo(fornecedor, "TEL2")}}};
    m_modelo.Colunas = {
        {1, 16, "Código", Qt::AlignLeft, false},        {18, 15, "Parcela", Qt::AlignHCenter, false},
        {34, 20, "Vencimento", Qt::AlignLeft, false},   {55, 23, "Valor", Qt::AlignRight, false},
        {79, 23, "Valor Pago", Qt::AlignRight, false},  {103, 24, "Tipo Pagto", Qt::AlignLeft, false},
        {128, 28, "Forma Pagto", Qt::AlignLeft, false}, {157, 22, "Desconto", Qt::AlignRight, false},
        {181, 18, "Nº DOC/NF", Qt::AlignLeft, false}};
    m_modelo.RotuloTotal = QStringLiteral("   TOTAL PAGAMENTO: ");
    m_modelo.Tracos = 61;
    // The supplier received the money, so the supplier's name goes under the signature line.
    m_modelo.Assinante = TextoCampo(fornecedor, "RAZAOSOC");
    m_relatorio = &MontarRecibo(*this, QStringLiteral("Comprovante de Pagamento"), m_modelo, Somas);
    return *m_relatorio;
}

} // namespace talvex::reports
