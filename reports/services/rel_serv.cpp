/*
 * Prints service orders, as a full document, as a blank sheet for handwriting or as a PDF for
 * e-mail, and also a one-order record sheet. In the first three the list of chosen orders drives
 * the report, and the first band's OnBeforePrint reopens the detail queries for the order about to
 * print; every later band just reads those queries. That band must therefore stay first. Which
 * sections appear is settled once in Montar, before the layout is built, while texts and
 * row-dependent bands are evaluated during printing. The record sheet opens its single order
 * directly and needs no such reloading.
 */
#include "reports/services/rel_serv.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"

#include <memory>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// One column of an item list. tipo chooses format and alignment, valor alone decides whether the
// column can be hidden, so a new money column needs both set. campo is kept as a bare pointer
// until printing and has to be a string literal or something equally long-lived.
struct ColunaItem {
    double x, w;
    const char* titulo;
    const char* campo;
    enum Tipo { Texto, Quantidade, Dinheiro } tipo;
    bool valor; // a money column, hidden with "Oc&ultar Valores"
};

// A list of items: its heading, the column captions and one line per item.
ReportSubDetail* listaDeItens(Report& r, Impresso& impresso, TDBQuery& itens, const QString& titulo,
                              const std::vector<ColunaItem>& colunas, bool ocultarValores) {
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* sub = r.AddSubDetail();
    sub->DataSource = &impresso.NovaFonte(itens);
    ReportBand* cab = sub->AddBand(BandType::btHeader, 10);
    cab->Borders.Top = true;
    Rotulo(cab, 0, 0.5, largura, titulo, true);
    ReportBand* linha = sub->AddBand(BandType::btDetail, 4.5);
    for (const ColunaItem& c : colunas) {
        // Drops caption and value together. The remaining columns keep their positions, so hidden
        // values leave the space from 152 rightwards blank instead of widening the description.
        if (c.valor && ocultarValores)
            continue;
        const Qt::Alignment a = c.tipo == ColunaItem::Texto ? Qt::AlignLeft : Qt::AlignRight;
        Rotulo(cab, c.x, 5, c.w, QString::fromUtf8(c.titulo), true, a);
        // Pointer copies for the lambdas to capture: c belongs to the caller's temporary vector,
        // which is destroyed long before the report prints.
        const char* campo = c.campo;
        TDBQuery* q = &itens;
        std::function<QString()> texto;
        switch (c.tipo) {
        case ColunaItem::Texto:
            texto = [q, campo] { return Txt(*q, campo); };
            break;
        case ColunaItem::Quantidade:
            texto = [q, campo] { return Qtde(*q, campo); };
            break;
        case ColunaItem::Dinheiro:
            texto = [q, campo] { return Moeda(Val(*q, campo)); };
            break;
        }
        // The description is recognised by its field name and gets a memo, so a long text can
        // wrap; other columns are single cells. The QLatin1String wrappers make this a comparison
        // of characters, where two const char* would compare addresses.
        if (QLatin1String(campo) == QLatin1String("DESCRICAO"))
            MemoCalc(linha, c.x, 0, c.w, texto);
        else
            Calc(linha, c.x, 0, c.w, texto, false, a);
    }
    return sub;
}

} // namespace

// The statements of a run: the chosen orders and the current one's rows.
struct Tfrmrelserv::Consultas {
    // Borrowed pointers only. The struct itself lives on Montar's stack, so code that runs at
    // print time must capture the queries it points to and never the struct.
    TDBQuery *lista, *os, *produtos, *servicos, *parcelas;
};

Tfrmrelserv::Tfrmrelserv(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Settles options and visibility first, then sets up the page, then adds bands in printing order.
// Each call creates its own queries and report.
Report& Tfrmrelserv::Montar(const ImpressaoOS& e) {
    if (e.Ordens.isEmpty())
        throw ERelatorio(QStringLiteral("Selecione ao menos uma ordem de serviço!"));
    // Options are looked up by the company's registration number, which the company record carries
    // in CPF.
    const auto opcoes = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF);
    const bool meiaFolha = opcoes.Ligada(QStringLiteral("OPCAO_OS_MEIA_FOLHA"));
    const bool garantia = opcoes.Ligada(QStringLiteral("OPCAO_OS_TERMO_GARANTIA"));

    TDBQuery& lista = ListaDeOrdens(*this, e.Ordens);
    TDBQuery& os = ConsultaOrdem(*this);
    TDBQuery& produtos = ConsultaProdutos(*this, 1);
    TDBQuery& servicos = ConsultaServicos(*this, 1);
    TDBQuery& parcelas = ConsultaParcelas(*this);
    // Reads CODSERV from the list's current row at the moment of the call, so the same closure
    // serves each order in turn. It captures references to the query objects, which have to live
    // as long as the report.
    const auto abrir = [&lista, &os, &produtos, &servicos, &parcelas] {
        AbrirNaOrdem({&os, &produtos, &servicos, &parcelas},
                     lista.FieldByName(QStringLiteral("CODSERV")).AsInteger());
    };

    const Consultas c{&lista, &os, &produtos, &servicos, &parcelas};
    // Leaves before any of the rules below: hidden values, status, half sheet and warranty text
    // have no effect on the blank sheet.
    if (e.PreencherOS)
        return montarFolhaEmBranco(c, abrir);

    // Options of the order screen and the e-mail sender: hidden values hide the acknowledgement too, then
    // the order's status decides it (a finished order always shows it). The screen keeps the services and
    // the acknowledgement on every status on a half sheet or with OS_IMPRIMIR_SERVICOS_E_CIENCIA.
    const bool valores = !e.OcultarValores;
    bool descricaoVisivel = true, assinaturaVisivel = valores;
    // A run from the search screen skips the status rules: the description shows, and the
    // acknowledgement follows the values. For the other callers the status of the first order in
    // the list decides for the whole run.
    if (e.Origem != ImpressaoOS::Chamador::Pesquisa) {
        AbrirNaOrdem({&os}, e.Ordens.first());
        const QString status = Txt(os, "STATUS");
        // Only the order screen can get both sections through an option; for e-mail this is false
        // whatever the options say.
        const bool ambos = e.Origem == ImpressaoOS::Chamador::Tela &&
                           (meiaFolha || opcoes.Ligada(QStringLiteral("OS_IMPRIMIR_SERVICOS_E_CIENCIA")));
        // Without the options, an open order shows the description and no acknowledgement, and a
        // finished one the reverse. Any other status keeps the starting values. The finished case
        // sets the acknowledgement to true even when the values are hidden.
        if (status == QLatin1String("EM ABERTO")) {
            descricaoVisivel = true;
            assinaturaVisivel = ambos;
        } else if (status == QLatin1String("FINALIZADO")) {
            descricaoVisivel = ambos;
            assinaturaVisivel = true;
        }
    }

    Report& r = NovoRelatorio(QStringLiteral("Ordem de Serviço"));
    // Must come before the layout methods, which read PrintableWidth to size their last columns.
    if (meiaFolha) {
        r.Page.Paper = PaperSize::Custom;
        r.Page.PaperWidth = 210;
        r.Page.PaperHeight = 139.7;
    }
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(lista);
    r.PageBreakBetweenRecords = true;
    // Shared between the letterhead's handler, which writes it for each order, and the instalment
    // cells, which read it later. A plain local would be gone by then.
    auto ultimaParcela = std::make_shared<int>(0);

    ReportBand* timbre = r.AddBand(BandType::btDetail, 22);
    // Runs once per order, ahead of its other bands. Moving the reload to a later band would print
    // the bands before it with the previous order's data.
    timbre->OnBeforePrint = [abrir, &parcelas, ultimaParcela](ReportBand&, bool&) {
        abrir();
        *ultimaParcela = 0;
        // Takes the number of the last row as the instalment count to print, then rewinds for the
        // sub-detail. With rows 1 to 3 the cells show 1/3, 2/3 and 3/3; an order without
        // instalments keeps the 0 just set.
        if (!parcelas.IsEmpty()) {
            parcelas.Last();
            *ultimaParcela = parcelas.FieldByName(QStringLiteral("PARCELA")).AsInteger();
            parcelas.First();
        }
    };
    AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado);

    // The order of these calls is the order on paper, and all three must follow the letterhead
    // band that loads their data.
    montarCabecalho(r, c, garantia, descricaoVisivel);
    montarItens(r, c, valores);
    montarTotais(r, c, ultimaParcela, garantia, valores, assinaturaVisivel);
    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, 0, 1);
    CampoUltimaPagina(rodape, 18, 1);
    return r;
}

// The blank sheet the mechanic fills by hand.
Report& Tfrmrelserv::montarFolhaEmBranco(const Consultas& c, const std::function<void()>& abrir) {
    TDBQuery& lista = *c.lista;
    TDBQuery& os = *c.os;
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    Report& r = NovoRelatorio(QStringLiteral("Ordem de Serviço"));
    r.DefaultFont = FonteArial(9);
    r.DataSource = &NovaFonte(lista);
    r.PageBreakBetweenRecords = true;
    const double largura = r.Page.PrintableWidth();
    ReportBand* timbre = r.AddBand(BandType::btDetail, 24);
    // Same reload as in the full document, but without the instalment number, as this sheet prints
    // no instalments.
    timbre->OnBeforePrint = [abrir](ReportBand&, bool&) { abrir(); };
    AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado);
    ReportBand* linhaOs = r.AddBand(BandType::btDetail, 7);
    linhaOs->Borders.Top = linhaOs->Borders.Bottom = true;
    Calc(
        linhaOs, 0, 1, 50, [s] { return QStringLiteral("OS - N°: ") + s("CODSERV"); }, true);
    Calc(linhaOs, 52, 1, 50, [s] { return QStringLiteral("Status: ") + s("STATUS"); });
    Calc(linhaOs, 104, 1, 50, [&os] { return QStringLiteral("Data Abertura: ") + Dia(os, "DATAEMISSAO"); });
    CampoHora(linhaOs, 156, 1);
    ReportBand* cli = r.AddBand(BandType::btDetail, 12);
    Calc(cli, 0, 1, 120, [s] { return QStringLiteral("Cliente: ") + s("NOME"); });
    Calc(cli, 122, 1, largura - 122, [s] { return QStringLiteral("Telefone: ") + s("TEL"); });
    Calc(cli, 0, 6, 80, [s] { return QStringLiteral("Endereço: ") + s("RUA_1"); });
    Calc(cli, 82, 6, 50, [s] { return QStringLiteral("Bairro: ") + s("BAIRRO_1"); });
    Calc(cli, 134, 6, 45, [s] { return QStringLiteral("Cidade: ") + s("CIDADE_CLI"); });
    Calc(cli, 181, 6, largura - 181, [s] { return QStringLiteral("U.F.: ") + s("UF_CLI"); });
    ReportBand* veiculo = r.AddBand(BandType::btDetail, 11);
    veiculo->Borders.Top = true;
    // Asked again for each order, so one run can mix orders with and without a vehicle; a null
    // CODVEICULO drops the band.
    veiculo->OnBeforePrint = [&os](ReportBand&, bool& imprime) {
        imprime = !os.FieldByName(QStringLiteral("CODVEICULO")).IsNull();
    };
    Calc(veiculo, 0, 1, 70, [s] { return QStringLiteral("Modelo: ") + s("MODELO"); });
    Calc(veiculo, 72, 1, 50, [s] { return QStringLiteral("Cor: ") + s("COR"); });
    Calc(veiculo, 124, 1, largura - 124, [s] { return QStringLiteral("Placa: ") + s("PLACA"); });
    Calc(veiculo, 0, 6, 70, [s] { return QStringLiteral("Nº Motor: ") + s("NMOTOR"); });
    Calc(veiculo, 72, 6, 50, [s] { return QStringLiteral("Ano/Modelo: ") + s("ANOMODELO"); });
    Calc(veiculo, 124, 6, largura - 124, [s] { return QStringLiteral("KM: ") + s("QTDEKM"); });
    ReportBand* pedido = r.AddBand(BandType::btDetail, 10);
    pedido->Borders.Top = true;
    Rotulo(pedido, 0, 1, largura, QStringLiteral("Serviços Solicitados:"), true);
    MemoCalc(pedido, 0, 5.5, largura, [s] { return s("DESC_SERV"); });
    // The tall framed box is the writing space; only the responsible person's line at its top is
    // printed.
    ReportBand* mao = r.AddBand(BandType::btDetail, 120);
    mao->Borders.SetAll(true);
    Calc(
        mao, 1, 1, largura - 2,
        [s] { return QStringLiteral("Mecânico responsável pelo serviço: ") + s("NOME_1"); }, true);
    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, 0, 1);
    CampoUltimaPagina(rodape, 18, 1);
    return r;
}

// Adds the order line, customer, vehicle, checklist and description. garantia changes the layout
// as it is built, while the conditions on the order's own data are tested at print time.
void Tfrmrelserv::montarCabecalho(Report& r, const Consultas& c, bool garantia, bool descricaoVisivel) {
    TDBQuery& os = *c.os;
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    ReportBand* linhaOs = r.AddBand(BandType::btDetail, 6);
    linhaOs->Borders.Top = linhaOs->Borders.Bottom = true;
    // Pads the number with zeros to six digits: 123 prints as 000123. Six is a minimum, so 1234567
    // prints in full.
    Calc(
        linhaOs, 0, 0.8, 40,
        [&os] {
            return QStringLiteral("O.S.: ") +
                   QStringLiteral("%1").arg(Val(os, "CODSERV").toDouble(), 6, 'f', 0, u'0');
        },
        true);
    Calc(linhaOs, 42, 0.8, 50, [s] { return QStringLiteral("Status: ") + s("STATUS"); });
    Calc(linhaOs, 94, 0.8, 40, [&os] { return QStringLiteral("Emissão: ") + Dia(os, "DATAEMISSAO"); });
    CampoData(linhaOs, 136, 0.8, QStringLiteral("Data: "));
    CampoHora(linhaOs, 172, 0.8, QString());

    ReportBand* cli = r.AddBand(BandType::btDetail, 14);
    Calc(cli, 0, 0.5, 30, [s] { return QStringLiteral("Código: ") + s("CODCLI"); });
    Calc(cli, 32, 0.5, 110, [s] { return QStringLiteral("Cliente: ") + s("NOME"); });
    Calc(cli, 144, 0.5, largura - 144, [s] { return QStringLiteral("CPF/CNPJ: ") + s("CPF"); });
    Calc(cli, 0, 5, 90, [s] { return s("RUA_1") + QStringLiteral(", ") + s("NUMERO_1"); });
    Calc(cli, 92, 5, 50, [s] { return QStringLiteral("Bairro: ") + s("BAIRRO_1"); });
    Calc(cli, 144, 5, 40, [s] { return QStringLiteral("Cidade: ") + s("CIDADE_CLI"); });
    Calc(cli, 186, 5, largura - 186, [s] { return QStringLiteral("UF: ") + s("UF_CLI"); });
    Calc(cli, 0, 9.5, 50, [s] { return QStringLiteral("CEP: ") + s("CEP_1"); });
    Calc(cli, 52, 9.5, 60, [s] { return QStringLiteral("Fone 1: ") + s("TEL"); });
    Calc(cli, 114, 9.5, 60, [s] { return QStringLiteral("Fone 2: ") + s("TEL2"); });

    ReportBand* veiculo = r.AddBand(BandType::btDetail, 10);
    veiculo->Borders.Top = true;
    veiculo->OnBeforePrint = [&os](ReportBand&, bool& imprime) {
        imprime = !os.FieldByName(QStringLiteral("CODVEICULO")).IsNull();
    };
    Calc(veiculo, 0, 0.5, 70, [s] { return QStringLiteral("Modelo: ") + s("MODELO"); });
    Calc(veiculo, 72, 0.5, 50, [s] { return QStringLiteral("Cor: ") + s("COR"); });
    // With the warranty option the engine number here and the mileage below are never added, and
    // the right end of both vehicle rows stays blank.
    if (!garantia)
        Calc(veiculo, 124, 0.5, largura - 124, [s] { return QStringLiteral("Nº Motor: ") + s("NMOTOR"); });
    Calc(veiculo, 0, 5, 50, [s] { return QStringLiteral("Placa: ") + s("PLACA"); });
    Calc(veiculo, 52, 5, 70, [s] { return QStringLiteral("Ano/Modelo: ") + s("ANOMODELO"); });
    if (!garantia)
        Calc(veiculo, 124, 5, largura - 124, [s] { return QStringLiteral("KM: ") + s("QTDEKM"); });

    // One closure feeds both the memo and the band's own text condition, so the two cannot
    // disagree. The warranty variant is a single captioned line; the other stacks the responsible
    // employee, then the mechanic if CODMECAN is filled, then the checklist text if there is one.
    const auto checklist = [s, garantia] {
        if (garantia)
            return QStringLiteral("Solicitação do Cliente: ") + s("CHECKLIST");
        QStringList l{QStringLiteral("Funcionário Responsável: ") + s("NOME_1")};
        if (!s("CODMECAN").isEmpty())
            l << QStringLiteral("Mecânico Responsável: ") + s("Mecanico");
        if (!s("CHECKLIST").isEmpty())
            l << s("CHECKLIST");
        return l.join(u'\n');
    };
    ReportBand* check = r.AddBand(BandType::btDetail, 5);
    check->Borders.Top = true;
    MemoCalc(check, 0, 0.5, largura, checklist);
    SoComTexto(check, checklist);

    // Collects only the parts that have text, so a missing requester leaves no blank line. With
    // both fields empty the result is empty, unlike the checklist text, which starts with a
    // caption either way.
    const auto descricao = [s, garantia] {
        QStringList l;
        if (!s("SOLICITANTE").isEmpty())
            l << s("SOLICITANTE");
        if (!s("DESC_SERV").isEmpty())
            l << (garantia ? QStringLiteral("Serviços Realizados: ") : QString()) + s("DESC_SERV");
        return l.join(u'\n');
    };
    ReportBand* desc = r.AddBand(BandType::btDetail, 5);
    desc->Name = QStringLiteral("DescricaoServicos");
    // The run-wide decision from Montar; the text condition set below is a separate one that
    // depends on each order.
    desc->Visible = descricaoVisivel;
    desc->Borders.Top = true;
    MemoCalc(desc, 0, 0.5, largura, descricao);
    SoComTexto(desc, descricao);
}

void Tfrmrelserv::montarItens(Report& r, const Consultas& c, bool valores) {
    const double largura = r.Page.PrintableWidth();
    using C = ColunaItem;
    // Services come before products. The flag is passed inverted, as listaDeItens asks whether to
    // hide the values. The last column takes what is left of the page, so the printable width has
    // to exceed 176.
    listaDeItens(r, *this, *c.servicos, QStringLiteral("Serviços"),
                 {{0, 16, "Qtde", "ITEMVEN_QTDE", C::Quantidade, false},
                  {18, 110, "Descrição do Serviço", "DESCRICAO", C::Texto, false},
                  {130, 20, "Código", "CODPROD", C::Texto, false},
                  {152, 22, "Valor Unit.", "ITEMVEN_PRECO", C::Dinheiro, true},
                  {176, largura - 176, "Valor Total", "total", C::Dinheiro, true}},
                 !valores);
    listaDeItens(r, *this, *c.produtos, QStringLiteral("Peças/Produtos"),
                 {{0, 16, "Qtde", "ITEMVEN_QTDE", C::Quantidade, false},
                  {18, 98, "Descrição do Produto", "DESCRICAO", C::Texto, false},
                  {118, 10, "Un.", "UNIDADE", C::Texto, false},
                  {130, 20, "Código", "CODPROD", C::Texto, false},
                  {152, 22, "Valor Unit.", "ITEMVEN_PRECO", C::Dinheiro, true},
                  {176, largura - 176, "Valor Total", "total", C::Dinheiro, true}},
                 !valores);
}

// Builds three closing sections as separate sub-details, so that each can be switched off as a
// whole: totals and instalments with the values, the acknowledgement by its own flag.
void Tfrmrelserv::montarTotais(Report& r, const Consultas& c, const std::shared_ptr<int>& ultimaParcela,
                               bool garantia, bool valores, bool assinaturaVisivel) {
    TDBQuery& os = *c.os;
    TDBQuery& parcelas = *c.parcelas;
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    // Has no data source of its own; its cells read the current order's row.
    ReportSubDetail* totais = r.AddSubDetail();
    totais->Name = QStringLiteral("Totais");
    totais->Visible = valores;
    ReportBand* tot = totais->AddBand(BandType::btDetail, 6);
    tot->Borders.Top = true;
    Calc(tot, 0, 1, 38, [&os] { return QStringLiteral("Serviços:  ") + Moeda(Val(os, "TOTALSERV")); });
    Calc(tot, 40, 1, 38, [&os] { return QStringLiteral("Produtos:  ") + Moeda(Val(os, "TOTALVENDA")); });
    Calc(tot, 80, 1, 38, [&os] { return QStringLiteral("Desconto:  ") + Moeda(Val(os, "DESCVALOR")); });
    Calc(tot, 120, 1, 38, [&os] { return QStringLiteral("Acréscimo:  ") + Moeda(Val(os, "ACRESCIMO")); });
    Calc(
        tot, 160, 1, largura - 160,
        [&os] { return QStringLiteral("Total Geral:  ") + Moeda(Val(os, "totalgeral")); }, true,
        Qt::AlignRight);

    // The third cell captures the shared pointer and not the number, because the number is still 0
    // while the layout is being built.
    ReportSubDetail* vctos = ParcelasEmDuasColunas(
        *this, r, parcelas,
        {{0, 30, "Vencimento", [&parcelas] { return Dia(parcelas, "VCTO"); }},
         {32, 30, "Valor Pc", [&parcelas] { return Moeda(Val(parcelas, "VALOR")); }, Qt::AlignRight},
         {66, 20, "Nº Pc", [&parcelas, ultimaParcela] {
              return Txt(parcelas, "PARCELA") + u'/' + QString::number(*ultimaParcela);
          }}});
    vctos->Name = QStringLiteral("Parcelas");
    vctos->Visible = valores;

    ReportSubDetail* assinatura = r.AddSubDetail();
    assinatura->Name = QStringLiteral("Assinatura");
    assinatura->Visible = assinaturaVisivel;
    ReportBand* ass = assinatura->AddBand(BandType::btDetail, 22);
    // Keeps the signature line and the statement beside it from being split over two pages.
    ass->KeepTogether = true;
    Rotulo(ass, 0, 6, 100, QString(50, u'_'));
    Calc(ass, 0, 10.5, 100, [s] { return QStringLiteral("Cliente: ") + s("NOME"); });
    QString ciente = QStringLiteral("ESTOU CIENTE DAS CONDIÇÕES APRESENTADAS NESTA O.S. E QUE MEU VEÍCULO "
                                    "FOI RETIRADO CONFORME ACIMA DESCRITO.");
    // The line break makes the warranty sentence a second memo line once the text is split below.
    if (garantia)
        ciente += QStringLiteral("\nGARANTIA DE 30 DIAS A PARTIR DA DATA DE EMISSÃO.");
    auto* memo = ass->Add<ReportMemo>(104, 3, largura - 104, 4.5);
    memo->Lines = ciente.split(u'\n');
}

QString Tfrmrelserv::SalvarParaEmail(const ImpressaoOS& entrada, const QString& pastaPdf) {
    // Works on a copy, so the caller's request keeps its own origin. Origem has to be set before
    // Montar runs, as it selects the status rules there.
    ImpressaoOS e = entrada;
    e.Origem = ImpressaoOS::Chamador::Email;
    // Repeats Montar's check because first() is called on the list before Montar is reached, and
    // it requires a list that is not empty.
    if (e.Ordens.isEmpty())
        throw ERelatorio(QStringLiteral("Selecione ao menos uma ordem de serviço!"));
    // A single file holds the whole run and is named after its first order: a list of 12 and 15
    // gives one PDF with the name for 12.
    const QString caminho = NomePdf::Pasta(pastaPdf) + NomePdf::OrdemServico(e.Ordens.first());
    Report& r = Montar(e);
    SalvarPdf(r, caminho);
    return caminho;
}

// ---- The record sheet of layout 3

Tfrmrelserv3::Tfrmrelserv3(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Uses title bands only, with no data source and no page break per record, since the query stays
// on the one order throughout.
Report& Tfrmrelserv3::Montar(int codServ) {
    TDBQuery& os = ConsultaOrdem(*this);
    AbrirNaOrdem({&os}, codServ);
    // Checked right after opening, before any band is built from the row.
    ExigirOrdem(os, codServ);
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    Report& r = NovoRelatorio(QStringLiteral("Ficha do Cliente"));
    r.DefaultFont = FonteArial(9);
    const double largura = r.Page.PrintableWidth();

    ReportBand* titulo = r.AddBand(BandType::btTitle, 30);
    Rotulo(titulo, 0, 0, largura, QStringLiteral("FICHA DO CLIENTE"), true, Qt::AlignHCenter)->Font =
        FonteArial(12, true);
    AdicionarTimbre(titulo, GrupoLogo::CnpjComoGravado, LinhaRegistro::Padrao, LinhaContato::Padrao, 7);

    ReportBand* dados = r.AddBand(BandType::btTitle, 42);
    dados->Borders.SetAll(true);
    Rotulo(dados, 1, 1, 90, QStringLiteral("DADOS DO CLIENTE"), true);
    Calc(dados, 1, 6, 120, [s] { return QStringLiteral("Cliente: ") + s("NOME"); });
    Calc(dados, 123, 6, largura - 124, [s] { return QStringLiteral("Telefone: ") + s("TEL"); });
    Calc(dados, 1, 11, 80, [s] { return QStringLiteral("Endereço: ") + s("RUA_1"); });
    Calc(dados, 83, 11, 50, [s] { return QStringLiteral("Bairro: ") + s("BAIRRO_1"); });
    Calc(dados, 135, 11, 45, [s] { return QStringLiteral("Cidade: ") + s("CIDADE_CLI"); });
    Calc(dados, 182, 11, largura - 183, [s] { return QStringLiteral("U.F.: ") + s("UF_CLI"); });
    Rotulo(dados, 1, 17, 90, QStringLiteral("DADOS DO ANIMAL"), true);
    // The animal's data sits in the vehicle columns: MODELO holds the name, PLACA the sex, NMOTOR
    // the species, NCHASSI the breed and ANOMODELO the age. A change to what those columns store
    // or how they are formatted shows up here too.
    Calc(dados, 1, 22, 65, [s] { return QStringLiteral("Nome: ") + s("MODELO"); });
    Calc(dados, 68, 22, 60, [s] { return QStringLiteral("Cor: ") + s("COR"); });
    Calc(dados, 130, 22, largura - 131, [s] { return QStringLiteral("Sexo: ") + s("PLACA"); });
    Calc(dados, 1, 27, 65, [s] { return QStringLiteral("Espécie: ") + s("NMOTOR"); });
    Calc(dados, 68, 27, 60, [s] { return QStringLiteral("Raça: ") + s("NCHASSI"); });
    Calc(dados, 130, 27, largura - 131, [s] { return QStringLiteral("Idade: ") + s("ANOMODELO"); });
    Calc(
        dados, 1, 34, 50, [s] { return QStringLiteral("N° FICHA: ") + s("CODSERV"); }, true);
    // The opening date comes from DATAEMISSAO, and the "last update" beside it is the order's
    // DATAFECHA.
    Calc(dados, 53, 34, 60, [&os] { return QStringLiteral("Abertura: ") + Dia(os, "DATAEMISSAO"); });
    Calc(dados, 115, 34, largura - 116,
         [&os] { return QStringLiteral("Última Atualização: ") + Dia(os, "DATAFECHA"); });

    ReportBand* historico = r.AddBand(BandType::btTitle, 12);
    Rotulo(historico, 0, 2, largura, QStringLiteral("Histórico do Animal / Exame Clínico:"), true);
    // A plain memo as the screens write it: its line breaks kept, growing with the text.
    MemoCalc(historico, 0, 7, largura, [s] { return s("DESC_SERV"); });

    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, 0, 1);
    CampoUltimaPagina(rodape, 18, 1);
    return r;
}

} // namespace talvex::reports
