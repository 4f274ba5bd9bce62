// The printouts of a CT-e's events (each on its own page, with the block of its own type and the first
// CT-e's head when one is loaded) and of a voiding of numbers.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "fiscal/cte/print/dacte_fr_blocos.h"
#include "fiscal/dfe/print/desenho_relatorio.h"
#include "platform/report/report.h"

using namespace talvex::report;
using talvex::dfe::print::Caixa;
namespace fr = talvex::dfe::print;
using talvex::dfe::print::DataHora;
using talvex::dfe::print::Fonte;
using talvex::dfe::print::TituloBloco;

namespace talvex::cte::dacte {

namespace {

// A framed box whose value is a field of the current record of the table, read as each record prints.
ReportDBText* caixaCampo(ReportBand* b, MemoryTable& t, double x, double y, double w, double h,
                         const QString& titulo, const char* campo, const QString& mascara = QString()) {
    // The frame and title are drawn with an empty value, and the bound text is laid over them,
    // inset 0.6 mm at the sides and starting 2.7 mm down, under the title. In a 7 mm box the text
    // is 4 mm tall and ends 0.3 mm above the frame.
    Caixa(b, x, y, w, h, titulo, QString());
    auto* v = b->Add<ReportDBText>(x + 0.6, y + 2.7, w - 1.2, h - 3);
    v->DataField = QLatin1String(campo);
    // The table is held by address, so it must outlive the report and keep its records until the
    // pages are laid out.
    v->DataSource = &t;
    v->DisplayMask = mascara;
    v->Font = Fonte(8);
    v->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    v->ShrinkToFitMinSize = 4;
    v->Name = QLatin1String(campo);
    return v;
}

// The title sits at y and the memo 3.2 mm below it with a starting height of 6 mm, so the block
// ends at y + 9.2. With y at 0.5 that is 9.7, which is why the justification band is 10 mm high.
ReportDBMemo* memoCampo(ReportBand* b, MemoryTable& t, double y, double w, const QString& titulo,
                        const char* campo) {
    TituloBloco(b, 0, y, w, titulo);
    auto* m = b->Add<ReportDBMemo>(0, y + 3.2, w, 6);
    m->DataField = QLatin1String(campo);
    m->DataSource = &t;
    m->Borders.SetAll(true);
    m->Font = Fonte(8);
    m->Name = QLatin1String(campo);
    return m;
}

// A band that prints only for the records of the given event types.
ReportBand* blocoDoTipo(Report& r, MemoryTable& ev, std::initializer_list<TRUVeTipoEvento> tipos,
                        const QString& nome) {
    // The band starts with no height; the caller sets it once the contents are placed.
    ReportBand* b = r.AddBand(BandType::btDetail, 0);
    b->Name = nome;
    // The array behind an initializer_list does not survive this call, while the callback runs at
    // print time, so the types are copied into a vector that the lambda owns.
    const std::vector<TRUVeTipoEvento> lista(tipos);
    b->OnBeforePrint = [&ev, lista](ReportBand&, bool& printIt) {
        // The type is read from the current record, so one report may mix event types. The lists
        // given by the callers do not overlap, so a record prints at most one of these blocks, and
        // a type in none of them prints its head alone.
        const TRUVeTipoEvento t = TRUVeCTeDACTEDados::TipoEvento(ev);
        printIt = std::find(lista.begin(), lista.end(), t) != lista.end();
    };
    return b;
}

} // namespace

std::unique_ptr<Report> MontarEvento(TRUVeCTeDACTEDados& ADados, const TRUVeCTeDACTEClass& ADACTE) {
    auto r = fr::FolhaA4(ADACTE, QStringLiteral("Evento"));
    const double w = r->Page.PrintableWidth();
    MemoryTable& ev = ADados[QStringLiteral("Eventos")];
    ev.First();
    r->DataSource = &ev;

    // One event per page: a correction letter's corrections are its records, listed under one head.
    ReportGroup* grupo = r->AddGroup();
    grupo->NewPageOnBreak = true;
    // The type, the key and the sequence together identify an event. Two events of the same type
    // on the same CT-e with sequences 1 and 2 get separate pages, while the records of one
    // correction letter share all three and stay together. The separator keeps neighbouring fields
    // from running into each other.
    grupo->KeyFunction = [&ev] {
        return fr::Campo(ev, "TipoEvento") + QLatin1Char('|') + fr::Campo(ev, "Barras") + QLatin1Char('|') +
               fr::Campo(ev, "nSeqEvento");
    };
    ReportBand* cab = grupo->AddHeader(0);
    cab->Name = QStringLiteral("ChildProcEvento");
    auto* titulo = cab->Add<ReportDBText>(0, 0, w, 7);
    titulo->DataField = QStringLiteral("DescricaoTipoEvento");
    titulo->DataSource = &ev;
    titulo->Font = Fonte(13, true);
    titulo->Alignment = Qt::AlignCenter;
    titulo->ShrinkToFitMinSize = 8;
    titulo->Name = QStringLiteral("DescricaoTipoEvento");
    auto* sub =
        cab->AddLabel(0, 7, w, 4,
                      QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado "
                                     "abaixo. CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"));
    sub->Font = Fonte(6.5);
    sub->Alignment = Qt::AlignCenter;
    // Each event is marked by its own environment, not by the last one loaded.
    auto* homologacao = cab->AddLabel(0, 11, w, 6, QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    homologacao->Font = Fonte(12, true);
    homologacao->Color = QColor(200, 0, 0);
    homologacao->Alignment = Qt::AlignCenter;
    homologacao->Name = QStringLiteral("Homologacao");
    homologacao->OnBeforePrint = [&ev](QString&, bool& printIt) {
        printIt = TRUVeCTeDACTEDados::HomologacaoDoRegistro(ev);
    };
    // The title takes 0 to 7 mm, the notice 7 to 11 and the homologation mark 11 to 17. The mark's
    // place is kept even when it does not print, because positions are fixed here while the mark
    // is decided for each event.
    double y = 17;
    if (ADados.CTe()) {
        const RUVeCTe::TCTe* cte = ADados.CTe();
        Folha f{ADados, w, cte->ide->modelo == 67};
        // This head is filled with text at build time, so the same CT-e stands above every event,
        // unlike the boxes below, which follow the record. It takes 44.5 mm, plus 1 mm of space,
        // which moves y from 17 to 62.5.
        y = Cabecalho(cab, f, y) + 1;
    }
    TituloBloco(cab, 0, y, w, QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO"));
    y += 3;
    // Positions are in quarters of the width; each row of boxes must add up to four of them, as in
    // c + 2c + c/2 + c/2 for the type, description, sequence and version.
    const double c = w / 4;
    caixaCampo(cab, ev, 0, y, c, 7, QStringLiteral("MODELO"), "Modelo");
    caixaCampo(cab, ev, c, y, c, 7, QStringLiteral("SÉRIE"), "Serie");
    caixaCampo(cab, ev, 2 * c, y, c, 7, QStringLiteral("NÚMERO"), "Numero");
    caixaCampo(cab, ev, 3 * c, y, c, 7, QStringLiteral("MÊS / ANO DA EMISSÃO"), "MesAno");
    y += 7.5;
    auto* barras = cab->Add<ReportBarcode>(0, y, w * 0.5, 11);
    barras->Type = ReportBarcode::Kind::Code128;
    barras->DataField = QStringLiteral("Barras");
    barras->DataSource = &ev;
    barras->Name = QStringLiteral("BarCode");
    caixaCampo(cab, ev, w * 0.5 + 1, y + 2, w * 0.5 - 1, 8, QStringLiteral("CHAVE DE ACESSO"), "ChaveAcesso");
    y += 12;
    TituloBloco(cab, 0, y, w, QStringLiteral("EVENTO"));
    y += 3;
    caixaCampo(cab, ev, 0, y, 2 * c, 7, QStringLiteral("AMBIENTE"), "tpAmb");
    caixaCampo(cab, ev, 2 * c, y, c, 7, QStringLiteral("ÓRGÃO RECEPTOR"), "cOrgao");
    caixaCampo(cab, ev, 3 * c, y, c, 7, QStringLiteral("DATA E HORA DO EVENTO"), "dhEvento",
               QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    y += 7;
    caixaCampo(cab, ev, 0, y, c, 7, QStringLiteral("TIPO DE EVENTO"), "TipoEvento");
    caixaCampo(cab, ev, c, y, 2 * c, 7, QStringLiteral("DESCRIÇÃO DO EVENTO"), "DescEvento");
    caixaCampo(cab, ev, 3 * c, y, c / 2, 7, QStringLiteral("SEQUÊNCIA"), "nSeqEvento");
    caixaCampo(cab, ev, 3.5 * c, y, c / 2, 7, QStringLiteral("VERSÃO"), "versaoEvento");
    y += 7;
    caixaCampo(cab, ev, 0, y, c / 2, 7, QStringLiteral("STATUS"), "cStat");
    caixaCampo(cab, ev, c / 2, y, 1.5 * c, 7, QStringLiteral("MOTIVO"), "xMotivo");
    caixaCampo(cab, ev, 2 * c, y, c, 7, QStringLiteral("PROTOCOLO"), "nProt");
    caixaCampo(cab, ev, 3 * c, y, c, 7, QStringLiteral("DATA E HORA DO REGISTRO"), "dhRegEvento",
               QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    y += 7.5;
    // The height is taken from the running y because the CT-e head is optional: 64 mm without it
    // and 109.5 mm with it.
    cab->Height = y;

    // The correction letter: its conditions once, then one line per correction.
    ReportBand* cond = grupo->AddHeader(0);
    cond->Name = QStringLiteral("ChildCorrecao");
    memoCampo(cond, ev, 0.5, w, QStringLiteral("CONDIÇÕES DE USO"), "xCondUso");
    auto* titCorr = cond->AddLabel(0, 10, w, 3, QStringLiteral("CORREÇÕES"));
    titCorr->Font = Fonte(6, true);
    const double cc = w / 8;
    const QStringList colunas{QStringLiteral("GRUPO"), QStringLiteral("CAMPO"), QStringLiteral("ITEM"),
                              QStringLiteral("VALOR ALTERADO")};
    // The widths are 2, 2, 1 and 3 eighths, so they fill the line. The detail band below reuses
    // them, which keeps each value under its heading; the headings, the widths and the field names
    // must stay in the same order and number.
    const double larg[] = {2 * cc, 2 * cc, cc, 3 * cc};
    double x = 0;
    for (int i = 0; i < 4; ++i) {
        auto* l = cond->AddLabel(x, 13, larg[i], 3, colunas[i]);
        l->Font = Fonte(5.5, true);
        l->Borders.Bottom = true;
        x += larg[i];
    }
    cond->Height = 16.5;
    cond->OnBeforePrint = [&ev](ReportBand&, bool& printIt) {
        printIt = TRUVeCTeDACTEDados::TipoEvento(ev) == TRUVeTipoEvento::teCCe;
    };
    // One line per record: each correction is a record of the table, and the group key keeps them
    // under the same head.
    ReportBand* corr = blocoDoTipo(*r, ev, {TRUVeTipoEvento::teCCe}, QStringLiteral("DadosCorrecao"));
    x = 0;
    const char* campos[] = {"grupoAlterado", "campoAlterado", "nroItemAlterado", "valorAlterado"};
    for (int i = 0; i < 4; ++i) {
        auto* l = corr->Add<ReportDBText>(x, 0.2, larg[i], 3.4);
        l->DataField = QLatin1String(campos[i]);
        l->DataSource = &ev;
        l->Font = Fonte(7);
        l->ShrinkToFitMinSize = 4;
        x += larg[i];
    }
    corr->Height = 3.8;

    // The three types share this block because their text comes from the same field, xJust.
    ReportBand* just = blocoDoTipo(*r, ev,
                                   {TRUVeTipoEvento::teCancelamento, TRUVeTipoEvento::tePrestDesacordo,
                                    TRUVeTipoEvento::teCancPrestDesacordo},
                                   QStringLiteral("ChildJustificativa"));
    memoCampo(just, ev, 0.5, w, QStringLiteral("JUSTIFICATIVA / OBSERVAÇÕES"), "xJust");
    just->Height = 10;

    ReportBand* entrega =
        blocoDoTipo(*r, ev, {TRUVeTipoEvento::teComprEntrega}, QStringLiteral("ChildComprovanteEntrega"));
    TituloBloco(entrega, 0, 0.5, w, QStringLiteral("COMPROVANTE DE ENTREGA"));
    caixaCampo(entrega, ev, 0, 3.5, c, 7, QStringLiteral("DATA E HORA DA ENTREGA"), "dhEntrega",
               QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    caixaCampo(entrega, ev, c, 3.5, c, 7, QStringLiteral("DOCUMENTO DO RECEBEDOR"), "nDoc");
    caixaCampo(entrega, ev, 2 * c, 3.5, 2 * c, 7, QStringLiteral("NOME DO RECEBEDOR"), "xNome");
    caixaCampo(entrega, ev, 0, 10.5, 2 * c, 7, QStringLiteral("LATITUDE"), "latitude",
               QStringLiteral("0.000000"));
    caixaCampo(entrega, ev, 2 * c, 10.5, 2 * c, 7, QStringLiteral("LONGITUDE"), "longitude",
               QStringLiteral("0.000000"));
    // Two rows of 7 mm start at 3.5, under the block title, and end at 17.5.
    entrega->Height = 18;

    // For these four types the block shows a single value, the protocol in nProtCE.
    ReportBand* canc =
        blocoDoTipo(*r, ev,
                    {TRUVeTipoEvento::teCancComprEntrega, TRUVeTipoEvento::teInclusaoCondutor,
                     TRUVeTipoEvento::teInsucessoEntregaCTe, TRUVeTipoEvento::teCancInsucessoEntregaCTe},
                    QStringLiteral("ChildCancComp"));
    caixaCampo(canc, ev, 0, 0.5, w / 2, 7, QStringLiteral("PROTOCOLO DO EVENTO REFERENCIADO"), "nProtCE");
    canc->Height = 8;

    Rodape(*r, ADACTE, w);
    // The report leaves with pointers into ADados, in its bound fields and in its callbacks. The
    // datasets must not be reloaded or destroyed before its pages are laid out.
    return r;
}

// A voiding is a single record, so its values are copied as plain text while the layout is built,
// into one title band without a data source or groups. First comes before any reading, since the
// table may have been left on another position.
std::unique_ptr<Report> MontarInutilizacao(TRUVeCTeDACTEDados& ADados, const TRUVeCTeDACTEClass& ADACTE) {
    auto r = fr::FolhaA4(ADACTE, QStringLiteral("Inutilizacao"));
    const double w = r->Page.PrintableWidth();
    MemoryTable& inu = ADados[QStringLiteral("Inutilizacao")];
    inu.First();
    ReportBand* b = r->AddBand(BandType::btTitle, 0);
    b->Name = QStringLiteral("Inutilizacao");
    fr::TituloInutilizacao(b, w, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E"),
                           QStringLiteral("Não possui valor fiscal. Simples representação da inutilização "
                                          "indicada abaixo."),
                           4);
    double y = 14;
    const double c = w / 4;
    TituloBloco(b, 0, y, w, QStringLiteral("DADOS DA INUTILIZAÇÃO"));
    y += 3;
    Caixa(b, 0, y, 3 * c, 7, QStringLiteral("IDENTIFICAÇÃO"), fr::Campo(inu, "ID"));
    Caixa(b, 3 * c, y, c, 7, QStringLiteral("CNPJ"), fr::Campo(inu, "CNPJ"));
    y += 7;
    // This row holds one quarter and six eighths of the width, which again makes the whole line.
    Caixa(b, 0, y, c, 7, QStringLiteral("AMBIENTE"), fr::Campo(inu, "TpAmb"));
    Caixa(b, c, y, c / 2, 7, QStringLiteral("UF"), fr::Campo(inu, "cUF"));
    Caixa(b, 1.5 * c, y, c / 2, 7, QStringLiteral("ANO"), fr::Campo(inu, "Ano"));
    Caixa(b, 2 * c, y, c / 2, 7, QStringLiteral("MODELO"), fr::Campo(inu, "Modelo"));
    Caixa(b, 2.5 * c, y, c / 2, 7, QStringLiteral("SÉRIE"), fr::Campo(inu, "Serie"));
    Caixa(b, 3 * c, y, c / 2, 7, QStringLiteral("NÚMERO INICIAL"), fr::Campo(inu, "nCTIni"));
    Caixa(b, 3.5 * c, y, c / 2, 7, QStringLiteral("NÚMERO FINAL"), fr::Campo(inu, "nCTFin"));
    y += 7;
    auto* just = Caixa(b, 0, y, w, 9, QStringLiteral("JUSTIFICATIVA"), fr::Campo(inu, "xJust"));
    // The justification may be long, so its value wraps within the fixed 9 mm box; the other boxes
    // keep what Caixa gives them.
    just->WordWrap = true;
    y += 9.5;
    TituloBloco(b, 0, y, w, QStringLiteral("RETORNO DA SEFAZ"));
    y += 3;
    Caixa(b, 0, y, c / 2, 7, QStringLiteral("STATUS"), fr::Campo(inu, "cStat"));
    Caixa(b, c / 2, y, 1.5 * c, 7, QStringLiteral("MOTIVO"), fr::Campo(inu, "xMotivo"));
    Caixa(b, 2 * c, y, c, 7, QStringLiteral("PROTOCOLO"), fr::Campo(inu, "nProt"));
    Caixa(b, 3 * c, y, c, 7, QStringLiteral("DATA E HORA DO RECEBIMENTO"), DataHora(inu, "dhRecbto"));
    y += 7;
    Caixa(b, 0, y, c, 7, QStringLiteral("VERSÃO"), fr::Campo(inu, "versao"));
    Caixa(b, c, y, c, 7, QStringLiteral("VERSÃO DO APLICATIVO"), fr::Campo(inu, "verAplic"));
    // The last row starts at 50.5 mm and is 7 mm high, so the band ends at 58.5 with 1 mm to
    // spare.
    b->Height = y + 8;
    Rodape(*r, ADACTE, w);
    return r;
}

} // namespace talvex::cte::dacte
