/*
 * Reads one service order into a plain record, turns that record into receipt text in the
 * printer's markup, and sends finished text to the receipt printer. The three steps are meant to
 * run in that order and share no state beyond their arguments. Database access is confined to the
 * first step, so the text depends on the record, the issue time and two optional functions that
 * spell out dates and amounts. Numbers, dates and money are formatted in the Brazilian style while
 * the text is built.
 */
#include "services/comprovante_pos_servico.h"

#include "components/ruve_pos_printer.h"
#include "data/opcoes_empresa.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "sales/venda_impressos.h"
#include "services/prestserv_dados.h"
#include "services/services_exceptions.h"

namespace talvex::services {

namespace {

const QString kTracosOS = QString(48, u'-');
// Signature line, used on the receipt and again at the foot of the promissory note.
const QString kSublinhadoOS = QString(50, u'_');

// Outside text, cut to its width first, so that the cut counts what prints.
QString litOS(const QString& s, int largura = -1) {
    // A negative width means no cut; a text shorter than its width is not padded here, so columns
    // do not line up by themselves.
    return TRUVePosPrinter::TextoLiteral(largura < 0 ? s : s.left(largura));
}

// An amount of 1234.5 prints as the currency sign, a space and 1.234,50.
QString moedaOS(Currency v) {
    const auto& fs = TFormatSettings::Brazil();
    return fs.CurrencyString + u' ' + FormatFloat(QStringLiteral("#,##0.00"), v.toDouble(), fs);
}

// Quantities print with two decimals, so 3 shows as 3,00. The row total beside it is worked out
// from the quantity as read, not from this shortened text.
QString qtdeOS(double v) {
    return FormatFloat(QStringLiteral("0.00"), v, TFormatSettings::Brazil());
}

// An instalment with no valid due date prints an empty text here instead of a made-up day.
QString diaOS(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// One query of bound values, open.
class ConsultaOS {
public:
    // The keys of params must match the :names in sql. The query is open once the constructor
    // ends, so callers can read the first row at once.
    ConsultaOS(TDBConnection& conexao, const QString& sql, const QVariantMap& params) : q(&conexao) {
        q.SQL.SetText(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
    }
    // Works on the current row, so in a loop it follows q.Next(). With no rows it gives an empty
    // text, which lets a missing company or customer print as blanks. Trimming comes before any
    // width cut, so stray blanks do not use up the width.
    QString txt(const char* campo) const {
        return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
    }
    Currency val(const char* campo) const {
        return q.IsEmpty() ? Currency() : q.FieldByName(QString::fromLatin1(campo)).AsCurrency();
    }
    TDBQuery q;
};

// The rows of one of the order's tables ("SERVITEMVENDA" or "SERVITEM", with the column naming their
// product) with the product's description, in the order they were added.
QList<ComprovantePosServico::Linha> linhasOS(TDBConnection& conexao, const QString& tabela,
                                             const QString& produto, int codServ) {
    // Table and column names cannot be bound, so they are placed in the text; both come from
    // literals in this file, while the order code is bound. The table name also builds the sort
    // column: SERVITEM sorts by ID_SERVITEM, the order of entry. The left join keeps a row whose
    // product is no longer registered, with an empty description.
    const QString sql =
        QStringLiteral(
            R"(select i."%2"::text as "CODIGO", p."DESCRICAO", i."ITEMVEN_QTDE", i."ITEMVEN_PRECO" )"
            R"(from "%1" i left join "CADPROD" p on p."CODPROD" = i."%2" where i."CODSERV" = :c )"
            R"(order by i."ID_%1")")
            .arg(tabela, produto);
    QList<ComprovantePosServico::Linha> r;
    ConsultaOS c(conexao, sql, {{QStringLiteral("c"), codServ}});
    for (c.q.First(); !c.q.Eof(); c.q.Next()) {
        ComprovantePosServico::Linha l;
        l.Codigo = c.txt("CODIGO");
        l.Descricao = c.txt("DESCRICAO");
        l.Qtde = c.q.FieldByName(QStringLiteral("ITEMVEN_QTDE")).AsFloat();
        l.Preco = c.val("ITEMVEN_PRECO");
        // The total is calculated here and not read from the row: 2 units at 12.50 give 25.00. The
        // quantity becomes Currency first, so the product is money arithmetic.
        l.Total = l.Preco * Currency(l.Qtde);
        r << l;
    }
    return r;
}

} // namespace

ComprovantePosServico LerComprovantePosServico(TDBConnection& conexao, int codServ, int codEmpresa) {
    ComprovantePosServico c;
    c.CodServ = codServ;
    const QVariantMap porOrdem{{QStringLiteral("c"), codServ}};
    // Left joins, because an order without a payment form or an employee must still come back,
    // with those texts empty. An inner join would drop it and raise the "not found" error below.
    ConsultaOS os(
        conexao,
        QStringLiteral(R"(select s."CODCLI", s."DESCVALOR", s."TOTALSERV", s."TOTALVENDA", )"
                       R"(s."ACRESCIMO", s."ACRESCIMO_P", f."DESCFORMAPAGTO", v."NOME" as "VENDEDOR" )"
                       R"(from "SERVICOS" s )"
                       R"(left join "CADFORMAPAGTO" f on f."CODFORMAPAGTO" = s."CODFORMAPAGTO" )"
                       R"(left join "CADVEND" v on v."CODVEND" = s."CODVEND" where s."CODSERV" = :c)"),
        porOrdem);
    if (os.q.IsEmpty())
        throw EServicos(QStringLiteral("A ordem de serviço %1 não foi encontrada.").arg(codServ));
    c.CodCli = os.q.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    c.DescValor = os.val("DESCVALOR");
    // Products and services together, before surcharge and discount: 80.00 of services and 20.00
    // of products give 100.00.
    c.SubTotal = os.val("TOTALSERV") + os.val("TOTALVENDA");
    // The surcharge percentage goes before the surcharge value. All four arguments are money
    // values, so swapping two of them would still compile.
    c.TotalGeral = TotalGeralOS(c.SubTotal, os.val("ACRESCIMO_P"), os.val("ACRESCIMO"), c.DescValor);
    c.FormaPagto = os.txt("DESCFORMAPAGTO");
    c.Vendedor = os.txt("VENDEDOR");

    // The comparison sorts true first under desc, so the requested company wins and otherwise the
    // lowest code is taken. With companies 1 and 3, asking for 3 gives 3 and asking for 7 gives 1.
    // The registered city name is preferred to the one typed in the company's row.
    ConsultaOS emp(
        conexao,
        QStringLiteral(R"(select e."RAZAOSOC", e."CPF", e."RG", e."TIPO_LOGRADOURO", e."LOGRADOURO", )"
                       R"(e."NUMERO", e."BAIRRO", e."TEL", e."TEL2", e."UF", )"
                       R"(coalesce(cid."DESCRICAO", e."CIDADE") as "CIDADE" from "CADEMP" e )"
                       R"(left join "CADCIDADE" cid on cid."CODCIDADE" = e."CODCIDADE" )"
                       R"(order by e."CODEMP" = :e desc, e."CODEMP" limit 1)"),
        {{QStringLiteral("e"), codEmpresa}});
    c.EmpRazaoSoc = emp.txt("RAZAOSOC");
    // The columns CPF and RG of the company's row are what the receipt prints as CNPJ and IE.
    c.EmpCNPJ = emp.txt("CPF");
    c.EmpIE = emp.txt("RG");
    c.EmpTipoLogradouro = emp.txt("TIPO_LOGRADOURO");
    c.EmpLogradouro = emp.txt("LOGRADOURO");
    c.EmpNumero = emp.txt("NUMERO");
    c.EmpBairro = emp.txt("BAIRRO");
    c.EmpTel = emp.txt("TEL");
    c.EmpTel2 = emp.txt("TEL2");
    c.EmpCidade = emp.txt("CIDADE");
    c.EmpUF = emp.txt("UF");
    const auto opcoes = talvex::data::OpcoesDaEmpresa::Ler(conexao, codEmpresa);
    c.LocalPromissoria = opcoes.Texto(QStringLiteral("LOCAL_PROMISSORIA"));
    c.Rodape = opcoes.Texto(QStringLiteral("RODAPE_COMPROVANTE"));

    // The customer as the customer list has it, code 0 (the walk-in customer) included.
    ConsultaOS cli(conexao,
                   QStringLiteral(R"(select c."NOME", c."CPF", c."RUA", c."BAIRRO", c."CEP", c."TEL", )"
                                  R"(coalesce(cid."DESCRICAO", c."CIDADE") as "CIDADE", )"
                                  R"(coalesce(cid."UF", c."UF") as "UF" from "CADCLI" c )"
                                  R"(left join "CADCIDADE" cid on cid."CODCIDADE" = c."CODCIDADE" )"
                                  R"(where c."CODCLI" = :cli)"),
                   {{QStringLiteral("cli"), c.CodCli}});
    // If the customer row is not found, all these texts stay empty and the receipt is still built.
    c.CliNome = cli.txt("NOME");
    c.CliCPF = cli.txt("CPF");
    c.CliRua = cli.txt("RUA");
    c.CliBairro = cli.txt("BAIRRO");
    c.CliCidade = cli.txt("CIDADE");
    c.CliUF = cli.txt("UF");
    c.CliCEP = cli.txt("CEP");
    c.CliTel = cli.txt("TEL");

    // Both tables point to CADPROD, but sale rows name the product in CODPROD and service rows in
    // CODITEM.
    c.Produtos = linhasOS(conexao, QStringLiteral("SERVITEMVENDA"), QStringLiteral("CODPROD"), codServ);
    c.Servicos = linhasOS(conexao, QStringLiteral("SERVITEM"), QStringLiteral("CODITEM"), codServ);

    // The order matters beyond the printed list: the promissory note takes its due date and
    // payment form from the last instalment. The row id settles instalments with equal numbers.
    ConsultaOS vc(conexao,
                  QStringLiteral(R"(select "PARCELA", "VCTO", "VALOR", "PAGTOEFETIVADO", "COD_BARRA_PARC", )"
                                 R"("CODFORMAPAGTO" from "VCTOVENDA" where "CODSERV" = :c )"
                                 R"(order by "PARCELA", "ID_VCTOVENDA")"),
                  porOrdem);
    for (vc.q.First(); !vc.q.Eof(); vc.q.Next()) {
        ComprovantePosServico::Parcela p;
        p.Numero = vc.q.FieldByName(QStringLiteral("PARCELA")).AsInteger();
        p.Vencimento = vc.q.FieldByName(QStringLiteral("VCTO")).AsDateTime().date();
        p.Valor = vc.val("VALOR");
        p.PagtoEfetivado = vc.txt("PAGTOEFETIVADO");
        p.CodBarra = vc.txt("COD_BARRA_PARC");
        p.CodFormaPagto = vc.q.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger();
        c.Parcelas << p;
    }
    return c;
}

// Entries are added in the order they appear on paper, and one entry may hold several printed
// lines. Tags come from the fixed pieces, while text fields of the record enter through litOS; a
// new text field needs the same treatment.
QStringList MontarComprovantePosServico(const ComprovantePosServico& c, const QDateTime& emissao,
                                        const talvex::sales::ExtensoComprovante& extenso) {
    // Formatted once, so the receipt and the promissory note carry the same issue time.
    const QString agora = DateTimeToStr(emissao, TFormatSettings::Brazil());
    const QString os = QString::number(c.CodServ);
    QStringList l;
    l << QStringLiteral("</fn></ce>CNPJ: ") + litOS(c.EmpCNPJ) + QStringLiteral("  IE: ") + litOS(c.EmpIE) +
             u'\n' + litOS(c.EmpTipoLogradouro) + u' ' + litOS(c.EmpLogradouro) + QStringLiteral(", ") +
             litOS(c.EmpNumero) + QStringLiteral(" - ") + litOS(c.EmpBairro) + u'\n' +
             QStringLiteral("Fone: ") + litOS(c.EmpTel) + u'/' + litOS(c.EmpTel2) + QStringLiteral("  ") +
             litOS(c.EmpCidade) + u'-' + litOS(c.EmpUF) + QStringLiteral("\n\nOS: ") + os +
             QStringLiteral("   Emissao: ") + agora + u'\n';
    l << QStringLiteral("</fn></ce><n><e>COMPROVANTE DE SERVIÇO\n\n</fn></ae><n>ITEM CODIGO DESCRICAO\n"
                        "QTDE        VL. UNIT.    VL. TOTAL");
    // Products, then services, each numbered from 1.
    for (const auto* rows : {&c.Produtos, &c.Servicos}) {
        int n = 0;
        // Each item is one entry of two printed lines: number, code and description, then
        // quantity, unit price and total. Only the description is cut.
        for (const auto& i : *rows)
            l << QStringLiteral("</fn>") + QString::number(++n) + QStringLiteral("    ") + litOS(i.Codigo) +
                     QStringLiteral("    ") + litOS(i.Descricao, 36) + u'\n' + qtdeOS(i.Qtde) +
                     QStringLiteral("   x   ") + moedaOS(i.Preco) + QStringLiteral("   =   ") +
                     moedaOS(i.Total) + u'\n';
    }
    // The three-column form is used only when there is a discount. A surcharge has no column of
    // its own but is already in the total: 100.00 with a surcharge of 10.00 and a discount of 5.00
    // prints 100,00, 5,00 and 105,00.
    if (c.DescValor > Currency())
        l << QStringLiteral("</fn><n>\nSUB TOTAL      DESCONTO     VALOR TOTAL\n") + moedaOS(c.SubTotal) +
                 QString(7, u' ') + moedaOS(c.DescValor) + QString(7, u' ') + moedaOS(c.TotalGeral) + u'\n';
    else
        l << QStringLiteral("</fn><n>\nVALOR TOTAL\n") + moedaOS(c.TotalGeral) + u'\n';
    l << QStringLiteral("</fn>") + kTracosOS + QStringLiteral("\nForma de Pagto: ") +
             litOS(c.FormaPagto, 37) + QStringLiteral("\n</fn><n>PARC. VENCIMENTO  VALOR      PG");
    // The bar code settings are repeated before each code, so every instalment's entry is complete
    // in itself. With no instalments only the heading above is printed.
    for (const auto& p : c.Parcelas)
        l << QStringLiteral("</fn><n>") + QString::number(p.Numero) + QStringLiteral("     ") +
                 diaOS(p.Vencimento) + QStringLiteral("  ") + moedaOS(p.Valor) + QStringLiteral("    ") +
                 litOS(p.PagtoEfetivado) +
                 QStringLiteral("\n</zera><barra_mostrar>1</barra_mostrar>"
                                "<barra_largura>1</barra_largura>"
                                "<barra_altura>0</barra_altura></ce><code128>") +
                 litOS(p.CodBarra) + QStringLiteral("</code128>\n</fn>") + kTracosOS;
    // Code 0 is the walk-in customer, for whom only the name is printed.
    if (c.CodCli != 0)
        l << QStringLiteral("</fn><n>Cliente: ") + litOS(c.CliNome, 43) +
                 QStringLiteral("\n</fn>CNPJ/CPF: ") + litOS(c.CliCPF) + QStringLiteral("\nEnd.: ") +
                 litOS(c.CliRua, 46) + QStringLiteral("\nBairro: ") + litOS(c.CliBairro, 44) +
                 QStringLiteral("\nCidade: ") + litOS(c.CliCidade, 44) + QStringLiteral("\nCep: ") +
                 litOS(c.CliCEP) + QStringLiteral("\nFone: ") + litOS(c.CliTel) + QStringLiteral("\n\n\n");
    else
        l << QStringLiteral("</fn><n>Cliente: ") + litOS(c.CliNome, 43) + QStringLiteral("\n\n\n");
    l << QStringLiteral("</fn>") + kSublinhadoOS +
             QStringLiteral("\n</fn></ce>Assinatura do Cliente\n\n</fn></ae>Vendedor: ") + litOS(c.Vendedor) +
             u'\n';
    // The note is for orders paid over time: the payment form the instalments carry (the last one's).
    if (!c.Parcelas.isEmpty() && c.Parcelas.last().CodFormaPagto > 1) {
        // The emptiness test in the condition comes first because last() needs a non-empty list. A
        // spelling function that was not supplied leaves its text empty instead of being called.
        const QString vencimento =
            extenso.DataPorExtenso ? extenso.DataPorExtenso(c.Parcelas.last().Vencimento) : QString();
        // One note covers the whole order, not a single instalment: three instalments of 50.00 on
        // a total of 150.00 give a note of 150.00, due on the last one's date.
        const QString total =
            extenso.ValorPorExtenso ? extenso.ValorPorExtenso(c.TotalGeral.toDouble()).trimmed() : QString();
        l << QStringLiteral("</fn></ce><n>NOTA PROMISSORIA\n\n</fn></ae>OS: ") + os +
                 QStringLiteral("   Emissao: ") + agora + QStringLiteral("\nVencimento: ") + vencimento +
                 QStringLiteral("\nValor: ") + moedaOS(c.TotalGeral) + QStringLiteral("\n\n") +
                 litOS(c.LocalPromissoria) + QStringLiteral(", ") + vencimento + QStringLiteral("\n\n") +
                 QStringLiteral("Pagarei por esta via de NOTA PROMISSORIA a ") + litOS(c.EmpRazaoSoc) +
                 QStringLiteral(", inscrito no CNPJ: ") + litOS(c.EmpCNPJ) +
                 QStringLiteral(" ou a sua ordem a quantia de ") + total +
                 QStringLiteral(" em moeda corrente deste país.\nPagavel em: ") + litOS(c.EmpCidade) + u'-' +
                 litOS(c.EmpUF) + QStringLiteral("\n\nEmitente: ") + litOS(c.CliNome, 43) +
                 QStringLiteral("\nCPF/CNPJ: ") + litOS(c.CliCPF) + QStringLiteral("\nEnd.: ") +
                 litOS(c.CliRua, 46) + QStringLiteral("\nBairro: ") + litOS(c.CliBairro, 44) +
                 QStringLiteral("\nCidade: ") + litOS(c.CliCidade, 44) + QStringLiteral("\nUF: ") +
                 litOS(c.CliUF) + QStringLiteral("CEP: ") + litOS(c.CliCEP) + QStringLiteral("\n\n") +
                 kSublinhadoOS + QStringLiteral("\n                     Assinatura");
    }
    // The company's closing line ends the text whether or not a note was added.
    l << litOS(c.Rodape) + QStringLiteral("\n\n");
    return l;
}

void ImprimirComprovantePosServico(TRUVePosPrinter& impressora, TCustomIniFile& ini,
                                   const QStringList& texto) {
    // The receipt goes out in the workstation's ANSI code page; the printer keeps its own for the rest.
    const TRUVePosPaginaCodigo pagina = impressora.PaginaDeCodigo;
    // Set before anything is sent, and put back on both ways out below, since the printer object
    // belongs to the caller and is used for other printing.
    impressora.PaginaDeCodigo = TRUVePosPaginaCodigo::pc1252;
    try {
        talvex::sales::ImprimirComprovantePos(impressora, ini, {texto}, true);
    } catch (...) {
        // Restored before the bare throw, which passes the original exception on unchanged.
        impressora.PaginaDeCodigo = pagina;
        throw;
    }
    impressora.PaginaDeCodigo = pagina;
}

} // namespace talvex::services
