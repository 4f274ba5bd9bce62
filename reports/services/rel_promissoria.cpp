/*
 * Prints promissory notes from a list of service orders. Montar checks the list and the due date
 * first, then lets one grouped query do the work: each row is a customer with the order codes and
 * the amount already combined. The report runs over those rows with a page break between them, and
 * two detail bands together draw one note. Due date and company are the same on every note and go
 * in as fixed labels, while customer and amount are read row by row.
 */
#include "data/utils.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"
#include "reports/services/rel_documentos_os.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelPromissoria::TfrmRelPromissoria(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelPromissoria::Montar(const ImpressaoPromissoria& e) {
    if (e.Ordens.isEmpty())
        throw ERelatorio(QStringLiteral("Selecione ao menos uma ordem de serviço!"));
    // Read before the query is created, so a bad date costs no database work.
    const QDate vencimento = DataDaCaixa(e.Vencimento, QStringLiteral("Vencimento"));
    // One row per customer of the chosen orders, by name, with its own orders in list order and their total
    // (missing amounts as 0).
    TDBQuery& q = NovaConsulta(QStringLiteral(
        R"(select c."RAZAOSOC", c."CPF", c."RUA", c."NUMERO", c."BAIRRO", c."CEP", ci."DESCRICAO", ci."UF", )"
        R"(string_agg(s."CODSERV"::text, ',' order by array_position(cast(:ordens as integer[]), s."CODSERV")) )"
        R"(as "codigos", round(sum(coalesce(s."TOTALSERV", 0) + coalesce(s."TOTALVENDA", 0) + )"
        R"(coalesce(s."ACRESCIMO", 0) - coalesce(s."DESCVALOR", 0)), 2) as "total" )"
        R"(from "SERVICOS" s left join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
        R"(left join "CADCIDADE" ci on ci."CODCIDADE" = c."CODCIDADE" )"
        R"(where s."CODSERV" = any(cast(:ordens as integer[])) )"
        R"(group by s."CODCLI", c."RAZAOSOC", c."CPF", c."RUA", c."NUMERO", c."BAIRRO", c."CEP", ci."DESCRICAO", )"
        R"(ci."UF" order by c."RAZAOSOC", s."CODCLI")"));
    // Bound once but used twice: any() picks the orders and array_position sorts their codes, so a
    // list of 12, 7 prints "12,7". The text must be one that PostgreSQL can cast to integer[].
    // Grouping by CODCLI gives two customers of the same name a note each, and puts orders without
    // a customer together on one. In the total, 100 of services, 50 of products, 10 of surcharge
    // and a null discount make 160.00.
    q.ParamByName(QStringLiteral("ordens")).SetAsString(ListaCodigos(SemRepetir(e.Ordens)));
    q.Open();

    Report& r = NovoRelatorio(QStringLiteral("Promissória"));
    r.Page.ForcePaperEmulation = true;
    r.DefaultFont = ReportFont(QStringLiteral("Arial"), 10);
    r.DataSource = &NovaFonte(q);
    r.PageBreakBetweenRecords = true;
    const double largura = r.Page.PrintableWidth();
    const QString dia = DataPorExtenso(vencimento);
    const auto c = [&q](const char* campo) { return Txt(q, campo); };
    // Captured by value in the memo below, because this local is gone by the time the note prints.
    const TUtils utils;

    ReportBand* b1 = r.AddBand(BandType::btDetail, 32);
    b1->Borders.SetAll(true);
    Rotulo(b1, 0, 1, largura, QStringLiteral("NOTA PROMISSÓRIA"), true, Qt::AlignHCenter)->Font =
        FonteArial(12, true);
    Calc(
        b1, 2, 7, 100, [c] { return QStringLiteral("O.S. N°: ") + c("codigos"); }, true);
    Rotulo(b1, 100, 7, largura - 102, QStringLiteral("Vencimento: ") + dia, true, Qt::AlignRight);
    Calc(
        b1, 100, 12, largura - 102, [&q] { return QStringLiteral("Valor:  ") + Moeda(Val(q, "total")); },
        true, Qt::AlignRight);
    Rotulo(b1, 2, 18, largura - 4,
           QStringLiteral("Em ") + dia + QStringLiteral(", pagarei por esta única via de NOTA PROMISSÓRIA"));
    Rotulo(b1, 2, 22.5, largura - 4,
           QStringLiteral("A ") + Empresa().RAZAOSOC + QStringLiteral(", INSCRITO NO CNPJ N° ") +
               Empresa().CPF,
           true);
    // Figure and words both start from "total", which the query has already rounded to two
    // decimals, so they cannot differ by a fraction of a cent.
    MemoCalc(b1, 2, 27, largura - 4, [&q, utils] {
        return QStringLiteral("ou a sua ordem a quantia de ") + utils.Extenso(Val(q, "total").toDouble()) +
               QStringLiteral(" em moeda corrente deste país.");
    });

    ReportBand* b2 = r.AddBand(BandType::btDetail, 28);
    // No top border: the bottom line of the band above closes that side, and the two bands read as
    // one frame.
    b2->Borders.Left = b2->Borders.Right = b2->Borders.Bottom = true;
    // The company's city serves twice, as the place of payment and as the place of issue in front
    // of the date.
    const QString cidadeUf = Empresa().CIDADE + QStringLiteral(" - ") + Empresa().UF;
    Rotulo(b2, 2, 1, 90, QStringLiteral("Pagável em: ") + cidadeUf);
    Rotulo(b2, 94, 1, largura - 96, cidadeUf + QStringLiteral(", ") + dia, false, Qt::AlignRight);
    Calc(
        b2, 2, 6, 120, [c] { return QStringLiteral("Emitente: ") + c("RAZAOSOC"); }, true);
    Calc(
        b2, 2, 10.5, 120, [c] { return QStringLiteral("CPF / CNPJ: ") + c("CPF"); }, true);
    Calc(b2, 2, 15, 120, [c] {
        return QStringLiteral("Endereço: ") + c("RUA") + QStringLiteral(", ") + c("NUMERO") +
               QStringLiteral("   ") + c("BAIRRO");
    });
    Calc(b2, 2, 19.5, 120, [c] {
        return QStringLiteral("CEP: ") + c("CEP") + QStringLiteral("    Cidade: ") + c("DESCRICAO") +
               QStringLiteral(" - ") + c("UF");
    });
    // The signature line, level with the last address line and to the right of it.
    Rotulo(b2, 124, 19.5, largura - 126, QString(39, u'_'), false, Qt::AlignRight);
    return r;
}

} // namespace talvex::reports
