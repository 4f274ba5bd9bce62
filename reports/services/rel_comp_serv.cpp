/*
 * Builds the printed proof of service for one order: header, product list, service list and
 * closing part. Montar first opens four statements on the order number, then passes them by
 * reference to the layout methods, which add their bands to the same report in the order they are
 * called. Most texts are lambdas that read the current row when a band prints, so the statements
 * must outlive the printing. What has to be known in advance, such as the last instalment number,
 * is worked out before the layout and copied into the lambdas.
 */
#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"
#include "reports/services/rel_documentos_os.h"

#include <memory>

namespace talvex::reports {

using namespace talvex::report;

TfrmRelCompServ::TfrmRelCompServ(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelCompServ::Montar(const ImpressaoComprovanteOS& e) {
    TDBQuery& os = ConsultaOrdem(*this);
    TDBQuery& produtos = ConsultaProdutos(*this, 1);
    TDBQuery& servicos = ConsultaServicos(*this, 1);
    TDBQuery& parcelas = ConsultaParcelas(*this);
    AbrirNaOrdem({&os, &produtos, &servicos, &parcelas}, e.Ordem);
    ExigirOrdem(os, e.Ordem);
    // Keeps the PARCELA of the last row read, not a count of rows: rows numbered 1, 2 and 3 leave
    // 3, and an order without instalments leaves 0. The result relies on the statement returning
    // the rows in instalment order.
    int ultima = 0;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next())
        ultima = parcelas.FieldByName(QStringLiteral("PARCELA")).AsInteger();
    // The loop leaves the cursor past the last row, so it is moved back before the instalment list
    // uses the same statement.
    parcelas.First();

    Report& r = NovoRelatorio(QStringLiteral("Comprovante de Serviço"));
    r.DefaultFont = FonteArial(8);

    montarCabecalho(r, os);
    montarItens(r, os, produtos, QStringLiteral("Produtos"), "TOTALVENDA");
    montarItens(r, os, servicos, QStringLiteral("Serviços"), "TOTALSERV");
    montarFecho(r, os, parcelas, ultima, e.Promissoria);
    return r;
}

void TfrmRelCompServ::montarCabecalho(Report& r, TDBQuery& os) {
    // The text functions below copy s, which itself holds just a reference to the order statement.
    // Capturing s by reference would leave them pointing at a local that is gone once this method
    // returns.
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    ReportBand* timbre = r.AddBand(BandType::btTitle, 22);
    AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado);
    ReportBand* linhaOs = r.AddBand(BandType::btTitle, 6);
    linhaOs->Borders.Top = linhaOs->Borders.Bottom = true;
    Calc(
        linhaOs, 0, 0.8, 50, [s] { return QStringLiteral("O.S. N°: ") + s("CODSERV"); }, true);
    Calc(linhaOs, 52, 0.8, 40, [&os] { return Dia(os, "DATAEMISSAO"); });
    CampoHora(linhaOs, 94, 0.8, QString());
    ReportBand* cli = r.AddBand(BandType::btTitle, 14);
    Calc(cli, 0, 0.5, 30, [s] { return QStringLiteral("Cód. Cli.: ") + s("CODCLI"); });
    Calc(cli, 32, 0.5, largura - 32, [s] { return QStringLiteral("Cliente: ") + s("NOME"); });
    Calc(cli, 0, 5, 90, [s] { return s("RUA_1") + QStringLiteral(", ") + s("NUMERO_1"); });
    Calc(cli, 92, 5, 50, [s] { return QStringLiteral("Bairro: ") + s("BAIRRO_1"); });
    Calc(cli, 144, 5, largura - 144, [s] { return QStringLiteral("Cidade: ") + s("CIDADE_CLI"); });
    Calc(cli, 0, 9.5, 30, [s] { return QStringLiteral("U.F.: ") + s("UF_CLI"); });
    Calc(cli, 32, 9.5, 40, [s] { return QStringLiteral("CEP: ") + s("CEP_1"); });
    Calc(cli, 74, 9.5, 60, [s] { return QStringLiteral("Tel.:") + s("TEL"); });
    ReportBand* veiculo = r.AddBand(BandType::btTitle, 10);
    veiculo->Name = QStringLiteral("Veiculo");
    veiculo->Borders.Top = true;
    // The choice is made at print time from the order row. A model made up of spaces counts as
    // blank, and the whole band is then skipped, even if the colour, plate or mileage is filled
    // in.
    veiculo->OnBeforePrint = [s](ReportBand&, bool& imprime) { imprime = !s("MODELO").trimmed().isEmpty(); };
    Calc(veiculo, 0, 0.5, 70, [s] { return QStringLiteral("Modelo: ") + s("MODELO"); });
    Calc(veiculo, 72, 0.5, 50, [s] { return QStringLiteral("Cor: ") + s("COR"); });
    Calc(veiculo, 124, 0.5, largura - 124, [s] { return QStringLiteral("Placa: ") + s("PLACA"); });
    Calc(veiculo, 0, 5, 70, [s] { return QStringLiteral("Ano/Modelo: ") + s("ANOMODELO"); });
    Calc(veiculo, 72, 5, 50, [s] { return QStringLiteral("Nº Motor: ") + s("NMOTOR"); });
    Calc(veiculo, 124, 5, largura - 124, [s] { return QStringLiteral("KM: ") + s("QTDEKM"); });
}

// A list of the order's items with its total from the order.
void TfrmRelCompServ::montarItens(Report& r, TDBQuery& os, TDBQuery& q, const QString& titulo,
                                  const char* campoTotal) {
    // Serves products and services alike, so both statements must supply the same column names,
    // from ITEMVEN_QTDE to total.
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* sub = r.AddSubDetail();
    sub->DataSource = &NovaFonte(q);
    ReportBand* cab = sub->AddBand(BandType::btHeader, 10);
    cab->Borders.Top = true;
    Rotulo(cab, 0, 0.5, 60, titulo, true);
    ReportBand* linha = sub->AddBand(BandType::btDetail, 4.5);
    // Each column starts 2 units after the previous one ends: 0 + 16 + 2 = 18, then 18 + 100 + 2 =
    // 120. The last one takes the width left over, so the page must be wider than 178.
    const struct {
        double x, w;
        const char* t;
        std::function<QString()> v;
        Qt::Alignment a;
    } cs[] = {{0, 16, "Qtde", [&q] { return Qtde(q, "ITEMVEN_QTDE"); }, Qt::AlignRight},
              {18, 100, "Descrição", [&q] { return Txt(q, "DESCRICAO"); }, Qt::AlignLeft},
              {120, 20, "Cód. Prod.", [&q] { return Txt(q, "CODPROD"); }, Qt::AlignRight},
              {142, 10, "Un.", [&q] { return Txt(q, "UNIDADE"); }, Qt::AlignLeft},
              {154, 22, "Unit.", [&q] { return Moeda(Val(q, "ITEMVEN_PRECO")); }, Qt::AlignRight},
              {178, largura - 178, "Total", [&q] { return Moeda(Val(q, "total")); }, Qt::AlignRight}};
    for (const auto& c : cs) {
        Rotulo(cab, c.x, 5, c.w, QString::fromUtf8(c.t), true, c.a);
        // The description column is recognised by its heading text. Changing that heading in the
        // table above without changing it here would send the column through Calc like the others.
        if (QLatin1String(c.t) == QLatin1String("Descrição"))
            MemoCalc(linha, c.x, 0, c.w, c.v);
        else
            Calc(linha, c.x, 0, c.w, c.v, false, c.a);
    }
    ReportBand* pe = sub->AddBand(BandType::btFooter, 5.5);
    // The total is read from the order row and not added up from the printed items. The lambda
    // keeps the bare campoTotal pointer, so callers must pass text that lives until printing, as
    // the string literals in Montar do.
    Calc(
        pe, 100, 0.5, largura - 100,
        [&os, campoTotal] { return QStringLiteral("Total: ") + Moeda(Val(os, campoTotal)); }, true,
        Qt::AlignRight);
}

void TfrmRelCompServ::montarFecho(Report& r, TDBQuery& os, TDBQuery& parcelas, int ultima, bool promissoria) {
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* totais = r.AddSubDetail();
    ReportBand* tot = totais->AddBand(BandType::btDetail, 6);
    tot->Borders.Top = true;
    Calc(tot, 0, 1, 48, [&os] { return QStringLiteral("Sub-Total: ") + Moeda(Val(os, "SubTotal")); });
    Calc(tot, 50, 1, 48, [&os] { return QStringLiteral("Desconto: ") + Moeda(Val(os, "DESCVALOR")); });
    Calc(tot, 100, 1, 48, [&os] { return QStringLiteral("Acréscimo: ") + Moeda(Val(os, "ACRESCIMO")); });
    Calc(
        tot, 150, 1, largura - 150,
        [&os] { return QStringLiteral("TOTAL GERAL: ") + Moeda(Val(os, "totalgeral")); }, true,
        Qt::AlignRight);

    // The number column joins the row's PARCELA to the last number found in Montar, so the second
    // of three prints as "2/3". ultima is copied because the parameter no longer exists when the
    // rows print.
    ParcelasEmDuasColunas(
        *this, r, parcelas,
        {{0, 30, "Vencimento", [&parcelas] { return Dia(parcelas, "VCTO"); }},
         {32, 30, "Valor Pc", [&parcelas] { return Moeda(Val(parcelas, "VALOR")); }, Qt::AlignRight},
         {66, 20, "Nº Pc",
          [&parcelas, ultima] { return Txt(parcelas, "PARCELA") + u'/' + QString::number(ultima); }}});

    ReportSubDetail* assinatura = r.AddSubDetail();
    ReportBand* ass = assinatura->AddBand(BandType::btDetail, 12);
    Rotulo(ass, 0, 6, 130, QStringLiteral("Ass. Cliente: __________________________________________"));
    CampoPagina(ass, 150, 6);
    CampoUltimaPagina(ass, 170, 6);

    // One note covers the whole order: its value is totalgeral, not the amount of a single
    // instalment. The fields given as lambdas read the order row later, while the creditor's name
    // and number are copied from the company data right here.
    NotaPromissoria nota;
    nota.Numero = [&os] { return os.FieldByName(QStringLiteral("CODSERV")).AsInteger(); };
    nota.Vencimento = [&os] {
        // A null due date becomes an invalid QDate instead of being converted to some real day.
        const TField& f = os.FieldByName(QStringLiteral("VCTO_DUPLICATA"));
        return f.IsNull() ? QDate() : f.AsDateTime().date();
    };
    nota.Valor = [&os] { return Val(os, "totalgeral"); };
    const QString cidadeUf = Empresa().CIDADE + QStringLiteral(" - ") + Empresa().UF;
    nota.LocalEmissao = [cidadeUf] { return cidadeUf; };
    nota.Emitente = [s] { return s("RAZAOSOC"); };
    nota.Documento = [s] { return s("CPF"); };
    nota.Endereco = [s] {
        return QStringLiteral("Endereço: ") + s("RUA_1") + QStringLiteral(", ") + s("NUMERO_1") +
               QStringLiteral("   ") + s("BAIRRO_1");
    };
    nota.CepCidade = [s] {
        return QStringLiteral("CEP: ") + s("CEP_1") + QStringLiteral("    Cidade: ") + s("CIDADE_CLI") +
               QStringLiteral(" - ") + s("UF_CLI");
    };
    nota.Credor = Empresa().RAZAOSOC;
    nota.CnpjCredor = Empresa().CPF;
    nota.PagavelEm = cidadeUf;
    // The note is filled in whatever the choice was; the promissoria flag goes along with it to
    // the function that adds it.
    AdicionarNotaPromissoria(r, nota, promissoria);
}

} // namespace talvex::reports
