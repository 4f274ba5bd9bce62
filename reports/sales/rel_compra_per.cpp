#include "reports/sales/rel_compra_per.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelCompraPer::TfrmRelCompraPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelCompraPer::Montar(const FiltroCompraPer& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);

    QString selecao = QStringLiteral(
        R"(from "COMPRAS" c join "CADFORN" f on f."CODFORN" = c."CODFORN" )"
        R"(join "CADVEND" v on v."CODVEND" = c."CODCOMP" )"
        R"(where c."DATA" >= :ini and c."DATA" < :fim and coalesce(c."FINANCEIRO_EFETIVADO", false) = :fin)");
    if (!filtro.Compradores.isEmpty())
        selecao += QStringLiteral(R"( and c."CODCOMP" = any(:compradores::int[]))");
    if (filtro.CodForn > 0)
        selecao += QStringLiteral(R"( and c."CODFORN" = :forn)");
    if (filtro.CodDepto > 0)
        selecao += QStringLiteral(R"( and c."CODDEPTO" = :depto)");
    if (filtro.NfEmitida)
        selecao += QStringLiteral(R"( and coalesce(c."NF", '') <> '')");
    const auto vincular = [this, filtro](TDBQuery& q) {
        Periodo.Vincular(q);
        q.ParamByName(QStringLiteral("fin")).SetAsBoolean(filtro.FinanceiroEfetivado);
        if (!filtro.Compradores.isEmpty())
            q.ParamByName(QStringLiteral("compradores")).SetAsString(ListaCodigos(filtro.Compradores));
        if (filtro.CodForn > 0)
            q.ParamByName(QStringLiteral("forn")).SetAsInteger(filtro.CodForn);
        if (filtro.CodDepto > 0)
            q.ParamByName(QStringLiteral("depto")).SetAsInteger(filtro.CodDepto);
    };

    TDBQuery& compradores = NovaConsulta(
        QStringLiteral(R"(select c."CODCOMP", v."NOME", coalesce(sum(c."TOTAL"), 0) as totalvenda %1 )"
                       R"(group by c."CODCOMP", v."NOME" order by v."NOME", c."CODCOMP")")
            .arg(selecao));
    vincular(compradores);
    compradores.Open();
    TDBQuery& somaTotal =
        NovaConsulta(QStringLiteral(R"(select coalesce(sum(c."TOTAL"), 0) as valortotal %1)").arg(selecao));
    vincular(somaTotal);
    somaTotal.Open();
    TDBQuery& entradas = NovaConsulta(
        QStringLiteral(R"(select c.*, f."RAZAOSOC", f."CPF", f."RUA", f."BAIRRO", f."CIDADE", v."NOME" %1 )"
                       R"(and c."CODCOMP" = :comprador order by c."DATA", c."CODCOMPRA")")
            .arg(selecao));
    // A product entered twice in one entry is one line: summed quantity and value, their average unit value.
    TDBQuery& itens = NovaConsulta(QStringLiteral(
        R"(select i."CODPROD", p."DESCRICAO", coalesce(sum(i."ITEMCOM_QTDE"), 0) as totalqtde, )"
        R"(coalesce(sum(i."ITEMCOM_PRECO" * i."ITEMCOM_QTDE"), 0) as valortotal from "ITEMCOMPRA" i )"
        R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODCOMPRA" = :compra )"
        R"(group by i."CODPROD", p."DESCRICAO" order by i."CODPROD")"));
    // Stand-alone payables only when no buyer is chosen (they have none); otherwise the list is empty.
    QString sqlAvulsos = QStringLiteral(
        R"(select a."CODPAG_AVULSO", a."DATA", a."NF", a."DESCRICAO", a."VALOR", f."RAZAOSOC", f."CPF", f."RUA", )"
        R"(f."BAIRRO", f."CIDADE" from "VCTOCOMPRA" a left join "CADFORN" f on f."CODFORN" = a."CODFORN" )"
        R"(where a."CODPAG_AVULSO" is not null and a."DATA" >= :ini and a."DATA" < :fim and :todos)");
    if (filtro.CodForn > 0)
        sqlAvulsos += QStringLiteral(R"( and a."CODFORN" = :forn)");
    if (filtro.CodDepto > 0)
        sqlAvulsos += QStringLiteral(R"( and a."CODDEPTO" = :depto)");
    TDBQuery& avulsos =
        NovaConsulta(sqlAvulsos + QStringLiteral(R"( order by a."DATA", a."CODPAG_AVULSO", a."PARCELA")"));
    Periodo.Vincular(avulsos);
    avulsos.ParamByName(QStringLiteral("todos")).SetAsBoolean(filtro.Compradores.isEmpty());
    if (filtro.CodForn > 0)
        avulsos.ParamByName(QStringLiteral("forn")).SetAsInteger(filtro.CodForn);
    if (filtro.CodDepto > 0)
        avulsos.ParamByName(QStringLiteral("depto")).SetAsInteger(filtro.CodDepto);
    avulsos.Open();

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Compras por Período"));
    m_relatorio = &r;
    r.Page.Paper = PaperSize::Letter;
    r.DataSource = &NovaFonte(compradores);
    r.OnBeforePrint = [this](Report&) { TotalAvulso = Currency(); };
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const auto texto = [](ReportBand* b, double x, double y, double w, const char* campo, const char* legenda,
                          const char* mascara = nullptr) {
        auto* t = b->AddDBText(x, y, w, 5, QString::fromLatin1(campo), QString::fromUtf8(legenda));
        if (mascara)
            t->DisplayMask = QString::fromLatin1(mascara);
        return t;
    };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 27);
    auto* t =
        titulo->AddLabel(0, 0, largura, 7, QStringLiteral("* * * RELATÓRIO DE COMPRAS POR PERÍODO * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 9);
    CampoHora(titulo, 45, 9, QString());
    titulo->AddLabel(0, 14, 60, 5, QStringLiteral("Data Inicial: ") + Periodo.TextoInicio());
    titulo->AddLabel(62, 14, 60, 5, QStringLiteral("Data Final: ") + Periodo.TextoFim());
    auto* cabEntradas = titulo->AddLabel(0, 21, largura, 5, QStringLiteral("ENTRADAS"));
    cabEntradas->Font = negrito;
    cabEntradas->Alignment = Qt::AlignHCenter | Qt::AlignTop;

    const struct {
        double x, w;
        const char* titulo;
    } colunas[] = {{0, 20, "Cód. Item"},
                   {22, 100, "Descrição do Produto"},
                   {124, 20, "Qtde"},
                   {146, 28, "Valor Unitário"},
                   {176, largura - 176, "Valor Total"}};
    if (!filtro.Resumido) {
        ReportBand* cabItens = r.AddBand(BandType::btColumnHeader, 6);
        for (int i = 0; i < 5; ++i) {
            auto* l =
                cabItens->AddLabel(colunas[i].x, 0, colunas[i].w, 5, QString::fromUtf8(colunas[i].titulo));
            l->Font = negrito;
            l->Visible = !(i == 3 && filtro.OcultarCustos);
            if (i >= 2)
                l->Alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }

    ReportSubDetail* lista = r.AddSubDetail();
    lista->DataSource = &NovaFonte(entradas, {QStringLiteral("SUBTOTAL"), QStringLiteral("TOTAL")});
    lista->OnBeforePrint = [this, vincular, &entradas, &compradores](ReportSubDetail&, bool&) {
        entradas.Close();
        vincular(entradas);
        entradas.ParamByName(QStringLiteral("comprador"))
            .SetAsInteger(compradores.FieldByName(QStringLiteral("CODCOMP")).AsInteger());
        entradas.Open();
        SomaVista = SomaPrazo = Currency();
    };
    if (!filtro.Resumido) {
        ReportBand* entrada = lista->AddBand(BandType::btDetail, 24);
        entrada->KeepTogether = true;
        texto(entrada, 0, 2, 130, "RAZAOSOC", "Fornecedor: ")->Font = negrito;
        texto(entrada, 132, 2, largura - 132, "CPF", "CPF: ");
        texto(entrada, 0, 7, 100, "RUA", "Endereço: ");
        texto(entrada, 102, 7, 50, "BAIRRO", "Bairro: ");
        texto(entrada, 154, 7, largura - 154, "CIDADE", "Cidade: ");
        texto(entrada, 0, 12, 45, "CODCOMPRA", "Cód. Entrada: ");
        texto(entrada, 47, 12, 50, "DATA", "Data Entrada: ", "dd/mm/yyyy");
        texto(entrada, 99, 12, 50, "DATANF", "Emissão NF: ", "dd/mm/yyyy");
        texto(entrada, 151, 12, largura - 151, "NF", "N° NF: ");
        texto(entrada, 0, 17, largura, "NOME", "Comprador: ");

        ReportSubDetail* produtos = lista->AddSubDetail();
        produtos->DataSource = &NovaFonte(itens, {QStringLiteral("valortotal")});
        produtos->OnBeforePrint = [&itens, &entradas](ReportSubDetail&, bool&) {
            itens.Close();
            itens.ParamByName(QStringLiteral("compra"))
                .SetAsInteger(entradas.FieldByName(QStringLiteral("CODCOMPRA")).AsInteger());
            itens.Open();
        };
        ReportBand* linha = produtos->AddBand(BandType::btDetail, 5);
        linha->AddDBText(colunas[0].x, 0, colunas[0].w, 5, QStringLiteral("CODPROD"));
        linha->AddDBText(colunas[1].x, 0, colunas[1].w, 5, QStringLiteral("DESCRICAO"));
        auto* qtde = linha->AddDBText(colunas[2].x, 0, colunas[2].w, 5, QStringLiteral("totalqtde"));
        qtde->DisplayMask = QStringLiteral("#,##0.00");
        auto* unitario = linha->AddLabel(colunas[3].x, 0, colunas[3].w, 5, QString());
        unitario->Visible = !filtro.OcultarCustos;
        auto* total = linha->AddDBText(colunas[4].x, 0, colunas[4].w, 5, QStringLiteral("valortotal"));
        for (ReportLabel* e : {static_cast<ReportLabel*>(qtde), unitario, static_cast<ReportLabel*>(total)})
            e->Alignment = Qt::AlignRight | Qt::AlignTop;
        linha->OnBeforePrint = [&itens, unitario](ReportBand&, bool&) {
            const Currency q = ValorDoCampo(itens, "totalqtde");
            unitario->Caption = Moeda(q == Currency() ? Currency() : ValorDoCampo(itens, "valortotal") / q);
        };
        ReportBand* fecho = produtos->AddBand(BandType::btFooter, 8);
        auto* fonteEntrada = lista->DataSource;
        for (auto* e : {texto(fecho, 0, 1, 45, "DESCONTO", "Desconto %: ", "#,##0.00"),
                        texto(fecho, 47, 1, 50, "DESCVALOR", "Desconto R$: ", "#,##0.00"),
                        texto(fecho, 99, 1, 50, "SUBTOTAL", "Sub Total: "),
                        texto(fecho, 151, 1, largura - 151, "TOTAL", "Total Compra: ")}) {
            e->DataSource = fonteEntrada;
            e->Font = negrito;
        }
    } else {
        ReportBand* cab = lista->AddBand(BandType::btColumnHeader, 12);
        auto* nome = cab->AddLabel(0, 1, largura, 5, QString());
        nome->Font = negrito;
        nome->OnBeforePrint = [&compradores](QString& t, bool&) {
            t = QStringLiteral("Comprador: ") + compradores.FieldByName(QStringLiteral("NOME")).AsString();
        };
        const struct {
            double x, w;
            const char* titulo;
        } resumo[] = {{0, 80, "Fornecedor"}, {82, 22, "N° NF"},    {106, 18, "Entrada"},
                      {126, 26, "A vista"},  {154, 26, "A prazo"}, {182, largura - 182, "Emissão"}};
        for (const auto& c : resumo) {
            auto* l = cab->AddLabel(c.x, 6, c.w, 5, QString::fromUtf8(c.titulo));
            l->Font = negrito;
        }
        ReportBand* linha = lista->AddBand(BandType::btDetail, 5);
        texto(linha, resumo[0].x, 0, resumo[0].w, "RAZAOSOC", "");
        texto(linha, resumo[1].x, 0, resumo[1].w, "NF", "");
        texto(linha, resumo[2].x, 0, resumo[2].w, "CODCOMPRA", "");
        auto* vista = linha->AddLabel(resumo[3].x, 0, resumo[3].w, 5, QString());
        auto* prazo = linha->AddLabel(resumo[4].x, 0, resumo[4].w, 5, QString());
        texto(linha, resumo[5].x, 0, resumo[5].w, "DATA", "", "dd/mm/yyyy");
        linha->OnBeforePrint = [this, &entradas, vista, prazo](ReportBand&, bool&) {
            const Currency total = ValorDoCampo(entradas, "TOTAL");
            const bool aVista = entradas.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger() == 1;
            vista->Caption = aVista ? Moeda(total) : QString();
            prazo->Caption = aVista ? QString() : Moeda(total);
            (aVista ? SomaVista : SomaPrazo) += total;
        };
        ReportBand* somas = lista->AddBand(BandType::btFooter, 6);
        auto* somaVista = somas->AddLabel(resumo[3].x, 1, resumo[3].w, 5, QString());
        auto* somaPrazo = somas->AddLabel(resumo[4].x, 1, resumo[4].w, 5, QString());
        somas->OnBeforePrint = [this, somaVista, somaPrazo](ReportBand&, bool&) {
            somaVista->Caption = Moeda(SomaVista);
            somaPrazo->Caption = Moeda(SomaPrazo);
        };
        for (auto* e : {somaVista, somaPrazo})
            e->Font = negrito;
    }
    ReportSubDetail* doComprador = r.AddSubDetail();
    auto* totalComprador =
        doComprador->AddBand(BandType::btDetail, 8)
            ->AddDBText(0, 1, largura, 5, QStringLiteral("totalvenda"), QStringLiteral("Total Compras: "));
    totalComprador->DataSource = &NovaFonte(compradores, {QStringLiteral("totalvenda")});
    totalComprador->Font = negrito;

    ReportSubDetail* geral = r.AddSubDetail(ReportSection::Positioning::Summary);
    ReportBand* bandaGeral = geral->AddBand(BandType::btDetail, 14);
    auto* totalGeral = bandaGeral->AddDBText(0, 1, largura, 5, QStringLiteral("valortotal"),
                                             QStringLiteral("Total Geral Compras: "));
    totalGeral->DataSource = &NovaFonte(somaTotal, {QStringLiteral("valortotal")});
    totalGeral->Font = negrito;
    auto* cabAvulsos = bandaGeral->AddLabel(0, 8, largura, 5, QStringLiteral("AVULSOS"));
    cabAvulsos->Font = negrito;
    cabAvulsos->Alignment = Qt::AlignHCenter | Qt::AlignTop;

    ReportSubDetail* listaAvulsos = r.AddSubDetail(ReportSection::Positioning::Summary);
    listaAvulsos->DataSource = &NovaFonte(avulsos, {QStringLiteral("VALOR")});
    ReportBand* avulso = listaAvulsos->AddBand(BandType::btDetail, 17);
    avulso->KeepTogether = true;
    texto(avulso, 0, 1, 130, "RAZAOSOC", "Fornecedor: ")->Font = negrito;
    texto(avulso, 132, 1, largura - 132, "CODPAG_AVULSO", "Cód. Avulso: ");
    texto(avulso, 0, 6, 60, "CPF", "CPF: ");
    texto(avulso, 62, 6, 80, "RUA", "Endereço: ");
    texto(avulso, 144, 6, largura - 144, "BAIRRO", "Bairro: ");
    texto(avulso, 0, 11, 40, "NF", "N° NF: ");
    texto(avulso, 42, 11, 50, "CIDADE", "Cidade: ");
    texto(avulso, 94, 11, 45, "DATA", "Data Emiss]ão: ", "dd/mm/yyyy");
    texto(avulso, 141, 11, largura - 141, "VALOR", "Valor: ");
    texto(avulso, 0, 16, largura, "DESCRICAO", "Descrição: ");
    avulso->Height = 22;
    avulso->OnBeforePrint = [this, &avulsos](ReportBand&, bool&) {
        TotalAvulso += ValorDoCampo(avulsos, "VALOR");
    };
    ReportBand* fechoAvulsos = listaAvulsos->AddBand(BandType::btFooter, 13);
    auto* totalAvulso = fechoAvulsos->AddLabel(0, 1, largura, 5, QString());
    auto* totalEntradas = fechoAvulsos->AddLabel(0, 7, largura, 5, QString());
    fechoAvulsos->OnBeforePrint = [this, &somaTotal, totalAvulso, totalEntradas](ReportBand&, bool&) {
        totalAvulso->Caption = QStringLiteral("Total Avulso: ") + Moeda(TotalAvulso);
        totalEntradas->Caption = QStringLiteral("Total Entradas + Avulsos: ") +
                                 Moeda(ValorDoCampo(somaTotal, "valortotal") + TotalAvulso);
    };
    for (auto* e : {totalAvulso, totalEntradas})
        e->Font = negrito;

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
