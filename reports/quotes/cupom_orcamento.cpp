/*
 * Prints a quote on the receipt printer in three separate steps. LerDadosCupomOrcamento collects
 * from the database what the quote itself does not carry, TextoCupomOrcamento turns quote and data
 * into tagged text without touching database or printer, and ImprimirCupomOrcamento sends that
 * text out. The first two must get the same quote, because both decide by its CodCli whether the
 * customer is a registered one.
 */
#include "reports/quotes/cupom_orcamento.h"

#include "components/ruve_pos_printer.h"
#include "data/opcoes_empresa.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/sales/periodo_relatorio.h"
#include "sales/venda_impressos.h"

namespace talvex::reports {

using talvex::commerce::CupomOrcamento;

namespace {

// Text that comes from records or the user goes through here before it joins the tags. Where a
// length limit applies, the text is cut first and then passed in, so the limit counts characters
// of the original.
QString lit(const QString& s) {
    return TRUVePosPrinter::TextoLiteral(s);
}

QString valor(double v) {
    return Moeda(Currency(v));
}

// The first row of a query of one bound code, its fields as text (empty when there is none).
QVariantMap linha(TDBConnection& conexao, const QString& sql, int codigo, const QStringList& campos) {
    // The SQL has to name its parameter :codigo, and each entry of campos must be a column it
    // selects.
    TDBQuery q(&conexao);
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo);
    q.Open();
    QVariantMap r;
    // Every requested field gets an entry even when no row was found, so callers can index the map
    // without checking. The Latin-1 copy of the name lives until the end of the statement, long
    // enough for TextoOrc to read it.
    for (const QString& c : campos)
        r[c] = q.IsEmpty() ? QString() : TextoOrc(q, c.toLatin1().constData());
    return r;
}

} // namespace

DadosCupomOrcamento LerDadosCupomOrcamento(TDBConnection& conexao, const TDataSet& empresa,
                                           const CupomOrcamento& cupom) {
    DadosCupomOrcamento d;
    d.Empresa = EmpresaTimbre::De(empresa);
    // A registered customer's name comes from the current record and NomeOrc is ignored. Without
    // one, the address, CPF and phone fields stay empty.
    if (cupom.CodCli != 0) {
        const QVariantMap c =
            linha(conexao,
                  QStringLiteral(R"(select "NOME", "CPF", "RUA", "BAIRRO", "CEP", "TEL" from "CADCLI" )"
                                 R"(where "CODCLI" = :codigo)"),
                  cupom.CodCli,
                  {QStringLiteral("NOME"), QStringLiteral("CPF"), QStringLiteral("RUA"),
                   QStringLiteral("BAIRRO"), QStringLiteral("CEP"), QStringLiteral("TEL")});
        d.CliNome = c[QStringLiteral("NOME")].toString();
        d.CliCPF = c[QStringLiteral("CPF")].toString();
        d.CliRua = c[QStringLiteral("RUA")].toString();
        d.CliBairro = c[QStringLiteral("BAIRRO")].toString();
        d.CliCEP = c[QStringLiteral("CEP")].toString();
        d.CliTel = c[QStringLiteral("TEL")].toString();
    } else {
        d.CliNome = cupom.NomeOrc;
    }
    // There is no test for a zero code here or for the payment form: a code that matches no row
    // simply gives an empty text.
    d.Vendedor = linha(conexao, QStringLiteral(R"(select "NOME" from "CADVEND" where "CODVEND" = :codigo)"),
                       cupom.CodVend, {QStringLiteral("NOME")})[QStringLiteral("NOME")]
                     .toString();
    d.FormaPagto =
        linha(conexao,
              QStringLiteral(R"(select "DESCFORMAPAGTO" from "CADFORMAPAGTO" where "CODFORMAPAGTO" = )"
                             R"(:codigo)"),
              cupom.CodFormaPagto, {QStringLiteral("DESCFORMAPAGTO")})[QStringLiteral("DESCFORMAPAGTO")]
            .toString();
    // The options are looked up by the company's CNPJ, held in the CPF field, so d.Empresa has to
    // be filled before this.
    d.TextoCredito = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(conexao, d.Empresa.CPF)
                         .Texto(QStringLiteral("OPCAO_TEXTO_CREDITO_CUPOM"));
    // This is the moment the data is read, not the date of the quote, so a second copy carries a
    // new time.
    d.Emissao = QDateTime::currentDateTime();
    return d;
}

QStringList TextoCupomOrcamento(const CupomOrcamento& cupom, const DadosCupomOrcamento& d) {
    const auto& fs = TFormatSettings::Brazil();
    const EmpresaTimbre& e = d.Empresa;
    QStringList l;
    // One entry may span several printed lines through its embedded line breaks; this one holds
    // the whole company heading, the quote's code and the issue time.
    l << QStringLiteral("</fn></ce>CNPJ: ") + lit(e.CPF) + QStringLiteral("  IE: ") + lit(e.RG) + u'\n' +
             lit(e.TIPO_LOGRADOURO) + u' ' + lit(e.LOGRADOURO) + QStringLiteral(", ") + lit(e.NUMERO) +
             QStringLiteral(" - ") + lit(e.BAIRRO) + u'\n' + QStringLiteral("Fone: ") + lit(e.TEL) + u'/' +
             lit(e.TEL2) + QStringLiteral("  ") + lit(e.CIDADE) + u'-' + lit(e.UF) + QStringLiteral("\n\n") +
             QStringLiteral("Cód. Saída: ") + QString::number(cupom.CodVenda) +
             QStringLiteral("   Emissao: ") + DateTimeToStr(d.Emissao, fs);
    l << QStringLiteral("</fn></ce><n><e>ORÇAMENTO");
    l << QStringLiteral("</fn></ae><n>ITEM CODIGO DESCRICAO\nQTDE        VL. UNIT.    VL. TOTAL");
    int n = 0;
    // Each item takes two printed lines: number, code and description cut to 36 characters, then
    // quantity x price = total. A quantity of 3 shows as 3,00. The total is the one given by the
    // quote and is not recomputed; the item number is just the position in the list.
    for (const auto& i : cupom.Itens)
        l << QStringLiteral("</fn>") + QString::number(++n) + QStringLiteral("    ") +
                 QString::number(i.CodProd) + QStringLiteral("    ") + lit(i.Descricao.left(36)) + u'\n' +
                 FormatFloat(QStringLiteral("0.00"), i.Qtde, fs) + QStringLiteral("   x   ") +
                 valor(i.Preco) + QStringLiteral("   =   ") + valor(i.Total);
    // The subtotal and discount are shown when the discount is above zero; otherwise the final
    // total stands alone.
    if (cupom.DescValor > 0)
        l << QStringLiteral("</fn><n>\nSUB TOTAL      DESCONTO     VALOR TOTAL\n") + valor(cupom.SubTotal) +
                 QString(7, u' ') + valor(cupom.DescValor) + QString(7, u' ') + valor(cupom.Total);
    else
        l << QStringLiteral("</fn><n>\nVALOR TOTAL\n") + valor(cupom.Total);
    l << QStringLiteral("</fn>") + QString(48, u'-') + QStringLiteral("\nForma de Pagto: ") +
             lit(d.FormaPagto.left(37));
    // Has to mirror the test in LerDadosCupomOrcamento: with code 0 the other customer fields were
    // never read, and their captions would print with nothing after them.
    if (cupom.CodCli != 0)
        l << QStringLiteral("</fn><n>Cliente: ") + lit(d.CliNome.left(43)) +
                 QStringLiteral("\n</fn>CNPJ/CPF: ") + lit(d.CliCPF) + QStringLiteral("\nEnd.: ") +
                 lit(d.CliRua.left(46)) + QStringLiteral("\nBairro: ") + lit(d.CliBairro.left(44)) +
                 QStringLiteral("\nCep: ") + lit(d.CliCEP) + QStringLiteral("\nFone: ") + lit(d.CliTel) +
                 QStringLiteral("\n\n");
    else
        l << QStringLiteral("</fn><n>Cliente: ") + lit(d.CliNome.left(43)) + QStringLiteral("\n\n");
    l << QStringLiteral("</fn>") + QString(48, u'_') +
             QStringLiteral("\n</fn></ce>Assinatura do Cliente\n\n</fn></ae>Vendedor: ") + lit(d.Vendedor);
    // Empty notes add no entry, whereas the closing text below always does, leaving just a line
    // break when the company has none.
    if (!cupom.Obs.isEmpty())
        l << QStringLiteral("Obs.: ") + lit(cupom.Obs);
    l << lit(d.TextoCredito) + u'\n';
    return l;
}

void ImprimirCupomOrcamento(TRUVePosPrinter& impressora, TCustomIniFile& ini, const QStringList& texto) {
    // The receipt goes out in Windows-1252; the printer keeps its own code page for everything else.
    struct PaginaRestaurada {
        TRUVePosPrinter& p;
        TRUVePosPaginaCodigo anterior;
        // Runs on every way out, including an exception while printing. The old page was copied
        // when restaurar was initialised, so the assignment below must stay after that
        // declaration.
        ~PaginaRestaurada() { p.PaginaDeCodigo = anterior; }
    } restaurar{impressora, impressora.PaginaDeCodigo};
    impressora.PaginaDeCodigo = TRUVePosPaginaCodigo::pc1252;
    talvex::sales::ImprimirComprovantePos(impressora, ini, {texto}, true);
}

} // namespace talvex::reports
