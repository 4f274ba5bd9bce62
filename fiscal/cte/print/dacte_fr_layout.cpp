// The DACTE of a CT-e or CT-e OS, A4 portrait, built in code on the report engine from the datasets as
// loaded: the header with the key and protocol on every page, the service and its parties, cargo, values
// and tax on the first, the carried documents running over as many pages as they need, then the
// observations and the modal's and the optional groups.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "fiscal/cte/print/dacte_fr_blocos.h"
#include "fiscal/dfe/print/desenho_relatorio.h"
#include "fiscal/nfe/print/danfe_fr_layout.h"
#include "platform/report/report.h"

using namespace talvex::report;
using talvex::dfe::print::Caixa;
namespace fr = talvex::dfe::print;
using talvex::dfe::print::DataHora;
using talvex::dfe::print::Fonte;
using talvex::dfe::print::RodapeImpresso;
using talvex::dfe::print::TituloBloco;
using talvex::nfe::danfe_fr::Valor;

namespace talvex::cte::dacte {

namespace {

// The code is read as a number, so "01" and "1" both give the first name. An empty or non-numeric
// code converts to 0, falls outside 1 to 6 and is returned as it came, as is a code such as "7".
// The accented names are narrow literals and must go through fromUtf8.
QString nomeModal(const QString& codigo) {
    static const char* const nomes[] = {"RODOVIÁRIO",  "AÉREO",      "AQUAVIÁRIO",
                                        "FERROVIÁRIO", "DUTOVIÁRIO", "MULTIMODAL"};
    const int i = codigo.toInt();
    return i >= 1 && i <= 6 ? QString::fromUtf8(nomes[i - 1]) : codigo;
}

QString semQuebras(QString s) {
    // The pair is replaced before the lone carriage return. In the reverse order "a\r\nb" would
    // become "a\n\nb" and print an empty line between the two.
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// A framed memo under its block title whose height follows its lines.
double quadroTexto(ReportBand* b, double y, double w, const QString& titulo, const QString& texto,
                   const QString& nome) {
    // The returned y allows for the title, the memo's starting 4 mm and 1 mm of space, not for the
    // lines the memo may grow by. An empty text still splits into one empty line, so the frame is
    // drawn anyway.
    TituloBloco(b, 0, y, w, titulo);
    auto* m = b->Add<ReportMemo>(0, y + 3, w, 4);
    m->Lines = semQuebras(texto).split(u'\n');
    m->Font = Fonte(7);
    m->Borders.SetAll(true);
    m->Name = nome;
    return y + 8;
}

// Stands alone so that a layout may drop it: the receipt of the CT-e, signed by whoever receives the cargo.
void canhoto(ReportBand* b, Folha& f, double y) {
    // The right-hand 40 mm belong to the number box and the rest to the statement and the three
    // blanks for name, RG and signature. Both sides end 18 mm below y, and the cutting line
    // follows at 19.5, so the 21 mm band holds the receipt with y at 0 or 1.
    MemoryTable& ident = f["Identificacao"];
    MemoryTable& par = f["Parametros"];
    const double w = f.w;
    Caixa(
        b, 0, y, w - 40, 7, QString(),
        QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE DOU POR "
                       "CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
        Qt::AlignLeft, 6);
    const QString resumo = fr::Campo(par, "ResumoCanhoto");
    // The summary has 3 mm reserved between the statement and the blanks; when it is empty the
    // label is left out but the blanks do not move up.
    if (!resumo.isEmpty()) {
        auto* r = b->AddLabel(0.6, y + 7.2, w - 41.2, 2.5, resumo);
        r->Font = Fonte(5);
        r->Name = QStringLiteral("ResumoCanhoto");
    }
    Caixa(b, 0, y + 10, (w - 40) / 3, 8, QStringLiteral("NOME"), QString());
    Caixa(b, (w - 40) / 3, y + 10, (w - 40) / 3, 8, QStringLiteral("RG"), QString());
    Caixa(b, 2 * (w - 40) / 3, y + 10, (w - 40) / 3, 8, QStringLiteral("ASSINATURA / CARIMBO"), QString());
    auto* n = Caixa(b, w - 40, y, 40, 18, f.os ? QStringLiteral("CT-e OS") : QStringLiteral("CT-e"),
                    QStringLiteral("Nº ") + fr::Campo(ident, "NCT") + QStringLiteral("\nSÉRIE ") +
                        fr::Campo(ident, "Serie"),
                    Qt::AlignCenter, 8, true);
    n->WordWrap = true;
    n->Name = QStringLiteral("CanhotoNumero");
    auto* corte = b->Add<ReportShape>(0, y + 19.5, w, 0);
    corte->Shape = ReportShape::Kind::HorizontalLine;
    corte->PenStyle = Qt::DashLine;
}

} // namespace

// Three blocks stand side by side, 38, 24 and 38 per cent of the width and 34 mm high, with the
// protocol row of 10 mm under them. The values are copied as text during the call, so the datasets
// must be loaded first. The band's height is left to the caller, who derives it from the returned
// y.
double Cabecalho(ReportBand* b, Folha& f, double y) {
    MemoryTable& ident = f["Identificacao"];
    MemoryTable& emi = f["Emitente"];
    MemoryTable& par = f["Parametros"];
    const double w = f.w;
    const double wEmi = w * 0.38;
    const double alturaEmi = 34;
    auto* moldura = b->Add<ReportShape>(0, y, wEmi, alturaEmi);
    moldura->PenWidth = 0.2;
    double xTexto = 1;
    const QByteArray logo =
        par.IsEmpty() ? QByteArray() : par.FieldByName("LogoCarregado").Value().toByteArray();
    if (!logo.isEmpty()) {
        talvex::nfe::danfe_fr::AdicionarLogo(b, logo, 1, y + 1, 24, alturaEmi - 2);
        xTexto = 26;
    }
    auto* nome = b->AddLabel(xTexto, y + 1, wEmi - xTexto - 1, 5, fr::Campo(emi, "XNome"));
    nome->Font = Fonte(9, true);
    nome->ShrinkToFitMinSize = 6;
    nome->Name = QStringLiteral("EmitenteNome");
    QStringList end;
    end << fr::Campo(emi, "XLgr") + QStringLiteral(", ") + fr::Campo(emi, "Nro") +
               (fr::Campo(emi, "XCpl").isEmpty() ? QString() : QStringLiteral(" ") + fr::Campo(emi, "XCpl"))
        << fr::Campo(emi, "XBairro") + QStringLiteral(" - ") + fr::Campo(emi, "XMun") +
               QStringLiteral(" - ") + fr::Campo(emi, "UF") + QStringLiteral(" CEP: ") + fr::Campo(emi, "CEP")
        << QStringLiteral("CNPJ/CPF: ") + fr::Campo(emi, "CNPJ") + QStringLiteral("  IE: ") +
               fr::Campo(emi, "IE")
        << QStringLiteral("TELEFONE: ") + fr::Campo(emi, "Fone");
    auto* m = b->Add<ReportMemo>(xTexto, y + 7, wEmi - xTexto - 1, alturaEmi - 8);
    m->Lines = end;
    m->Font = Fonte(7);
    // The frame is a fixed 34 mm, so the memo may not grow: it starts at 7 and ends at 33, and a
    // longer address must not push into the rows below.
    m->AutoExpand = false;
    m->Name = QStringLiteral("EmitenteEndereco");

    // The DACTE box: its name, the modal, model, series, number, page and issue time.
    const double xD = wEmi, wD = w * 0.24;
    auto* moldD = b->Add<ReportShape>(xD, y, wD, 11);
    moldD->PenWidth = 0.2;
    auto* titulo = b->AddLabel(xD + 0.5, y + 0.5, wD - 1, 5,
                               f.os ? QStringLiteral("DACTE OS") : QStringLiteral("DACTE"));
    titulo->Font = Fonte(11, true);
    titulo->Alignment = Qt::AlignCenter;
    auto* nomeDoc = b->AddLabel(xD + 0.5, y + 5.3, wD - 1, 5.5,
                                f.os ? QStringLiteral("Documento Auxiliar do Conhecimento de Transporte "
                                                      "Eletrônico para Outros Serviços")
                                     : QStringLiteral("Documento Auxiliar do Conhecimento de Transporte "
                                                      "Eletrônico"));
    nomeDoc->Font = Fonte(6);
    nomeDoc->WordWrap = true;
    nomeDoc->Alignment = Qt::AlignCenter;
    titulo->Name = QStringLiteral("TituloDACTE");
    auto* modal = Caixa(b, xD, y + 11, wD, 7, QStringLiteral("MODAL"), nomeModal(fr::Campo(ident, "modal")),
                        Qt::AlignCenter, 8, true);
    modal->Name = QStringLiteral("Modal");
    // The row is split in sixths: one each for model, series and page, and three for the number.
    const double c = wD / 6;
    Caixa(b, xD, y + 18, c, 9, QStringLiteral("MOD."), fr::Campo(ident, "Mod_"), Qt::AlignCenter);
    Caixa(b, xD + c, y + 18, c, 9, QStringLiteral("SÉRIE"), fr::Campo(ident, "Serie"), Qt::AlignCenter);
    auto* numero = Caixa(b, xD + 2 * c, y + 18, 3 * c, 9, QStringLiteral("NÚMERO"), fr::Campo(ident, "NCT"),
                         Qt::AlignCenter, 8, true);
    numero->Name = QStringLiteral("NumeroCTe");
    Caixa(b, xD + 5 * c, y + 18, c, 9, QStringLiteral("FL"), QString());
    // The page and the total are unknown while the layout is being built, so the box above is
    // drawn empty and this item, laid over it, is filled in by the engine.
    auto* folha = b->Add<ReportSystemInfo>(xD + 5 * c + 0.3, y + 21.5, c - 0.6, 4);
    folha->Info = SystemInfo::PageOfPages;
    folha->PageOfPagesFormat = QStringLiteral("%1/%2");
    folha->Font = Fonte(7);
    folha->Alignment = Qt::AlignCenter;
    // The box takes what is left of the common height: 11 + 7 + 9 leaves 7 of the 34 mm.
    auto* emissao = Caixa(b, xD, y + 27, wD, alturaEmi - 27, QStringLiteral("DATA E HORA DE EMISSÃO"),
                          DataHora(ident, "dhEmi"), Qt::AlignCenter, 8);
    emissao->Name = QStringLiteral("dhEmi");

    // The key as bars and in blocks of four, the query address and the QR.
    const double xK = xD + wD, wK = w - xK;
    auto* moldK = b->Add<ReportShape>(xK, y, wK, alturaEmi);
    moldK->PenWidth = 0.2;
    auto* barras = b->Add<ReportBarcode>(xK + 4, y + 1.5, wK - 8, 9.5);
    barras->Type = ReportBarcode::Kind::Code128;
    // The bars carry the Id field, while the box below prints the Chave field under a title that
    // also comes from the datasets.
    barras->Data = fr::Campo(ident, "Id");
    barras->Name = QStringLiteral("BarCode");
    auto* chave = Caixa(b, xK, y + 12, wK, 7, fr::Campo(par, "ChaveAcesso_Descricao"),
                        fr::Campo(ident, "Chave"), Qt::AlignCenter, 8, true);
    chave->Name = QStringLiteral("ChaveAcesso");
    // The QR text is read from the CT-e itself and not from a dataset, so a null CT-e must be
    // allowed for. The trim serves only the test: a text of blanks draws no code, but a real one
    // is encoded untouched.
    const QString qr = f.dados.CTe() ? f.dados.CTe()->infCTeSupl->qrCodCTe : QString();
    const bool temQr = !qr.trimmed().isEmpty();
    // The space under the key box gives a square of 14.5 mm, which from 19.25 ends at 33.75, just
    // inside the frame. The query text gives up that width plus 2 mm when the code is present.
    const double lado = alturaEmi - 19.5;
    if (temQr) {
        auto* q = b->Add<ReportBarcode>(xK + wK - lado - 0.5, y + 19.25, lado, lado);
        q->Type = ReportBarcode::Kind::QRCode;
        q->Data = qr;
        q->QuietModules = 1;
        q->Name = QStringLiteral("ImgQrCode");
    }
    const QString url = fr::Campo(ident, "URL");
    auto* consulta =
        b->AddLabel(xK + 0.8, y + 19.5, wK - (temQr ? lado + 2 : 1.6), lado,
                    QStringLiteral("Consulta de autenticidade no portal nacional do CT-e ou no site da SEFAZ "
                                   "autorizadora") +
                        (url.isEmpty() ? QString() : QStringLiteral(": ") + url));
    consulta->Font = Fonte(6);
    consulta->WordWrap = true;
    consulta->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    consulta->Name = QStringLiteral("URLConsulta");
    y += alturaEmi;

    // Protocol, or the contingency data; the contingency key as its own bars.
    const QString contingencia = fr::Campo(par, "Contingencia_ID");
    // The second bar code needs both a contingency key in the dataset and one of these two
    // emission types on the CT-e. It then takes 45 per cent of the row and the protocol box the
    // rest; otherwise the box has the full width.
    const bool barrasContingencia = !contingencia.isEmpty() && f.dados.CTe() &&
                                    (f.dados.CTe()->ide->tpEmis == TRUVeTipoEmissao::teContingencia ||
                                     f.dados.CTe()->ide->tpEmis == TRUVeTipoEmissao::teFSDA);
    double xP = 0;
    if (barrasContingencia) {
        auto* c2 = b->Add<ReportBarcode>(2, y + 0.5, w * 0.45 - 4, 9);
        c2->Type = ReportBarcode::Kind::Code128;
        c2->Data = contingencia;
        c2->Name = QStringLiteral("BarCodeContingencia");
        xP = w * 0.45;
    }
    // Title and value both come from the dataset, so what this box shows is decided when the data
    // are loaded, not here.
    auto* protocolo = Caixa(b, xP, y, w - xP, 10, fr::Campo(par, "Contingencia_Descricao"),
                            fr::Campo(par, "Contingencia_Valor"), Qt::AlignCenter, 8, true);
    protocolo->Name = QStringLiteral("Protocolo");
    return y + 10.5;
}

namespace {

// Type, service, taker, CFOP, start and end.
double servico(ReportBand* b, Folha& f, double y) {
    MemoryTable& ident = f["Identificacao"];
    const double w = f.w, c = w / 4;
    Caixa(b, 0, y, c, 7, QStringLiteral("TIPO DO CT-E"), fr::Campo(ident, "TpCT"));
    Caixa(b, c, y, c, 7, QStringLiteral("TIPO DO SERVIÇO"), fr::Campo(ident, "tpServ"));
    Caixa(b, 2 * c, y, c, 7, QStringLiteral("TOMADOR DO SERVIÇO"), fr::Campo(ident, "toma"));
    Caixa(b, 3 * c, y, c, 7, QStringLiteral("INDICADOR DO CT-E GLOBALIZADO"),
          fr::Campo(ident, "indGlobalizado"));
    y += 7;
    Caixa(b, 0, y, w, 7, QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"),
          fr::Campo(ident, "CFOP") + QStringLiteral(" - ") + fr::Campo(ident, "NatOp"));
    y += 7;
    Caixa(b, 0, y, w / 2, 7, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
          fr::Campo(ident, "xMunIni") + QStringLiteral(" - ") + fr::Campo(ident, "UFIni"));
    Caixa(b, w / 2, y, w / 2, 7, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
          fr::Campo(ident, "xMunFim") + QStringLiteral(" - ") + fr::Campo(ident, "UFFim"));
    return y + 7.5;
}

// One party in half the width: name, address, town, document and telephone.
void parte(ReportBand* b, Folha& f, const char* conjunto, const char* documento, const QString& titulo,
           double x, double y, double w) {
    // The name of the document field is a parameter because the recipient's dataset calls it
    // CNPJCPF and the others CNPJ.
    MemoryTable& t = f[conjunto];
    auto* moldura = b->Add<ReportShape>(x, y, w, 19);
    moldura->PenWidth = 0.2;
    auto* tt = b->AddLabel(x + 0.6, y + 0.3, w - 1.2, 3, titulo);
    tt->Font = Fonte(6, true);
    tt->Name = QLatin1String(conjunto);
    QStringList linhas;
    // The name decides whether the party exists. Without it the frame and title still print with
    // no lines inside, so an absent dispatcher or receiver does not shift the boxes around it.
    if (!fr::Campo(t, "XNome").isEmpty()) {
        linhas << fr::Campo(t, "XNome")
               << fr::Campo(t, "XLgr") + QStringLiteral(", ") + fr::Campo(t, "Nro") + QLatin1Char(' ') +
                      fr::Campo(t, "XCpl")
               << fr::Campo(t, "XBairro") + QStringLiteral(" - ") + fr::Campo(t, "XMun") +
                      QStringLiteral(" - ") + fr::Campo(t, "UF") + QStringLiteral("  CEP: ") +
                      fr::Campo(t, "CEP")
               << QStringLiteral("CNPJ/CPF: ") + fr::Campo(t, documento) + QStringLiteral("  IE: ") +
                      fr::Campo(t, "IE")
               << QStringLiteral("PAÍS: ") + fr::Campo(t, "XPais") + QStringLiteral("  FONE: ") +
                      fr::Campo(t, "Fone");
    }
    auto* m = b->Add<ReportMemo>(x + 0.6, y + 3.4, w - 1.2, 15.3);
    m->Lines = linhas;
    m->Font = Fonte(6.5);
    m->AutoExpand = false;
    // Neither growing nor wrapping is allowed, so that the five lines stay one line each inside
    // the 19 mm frame, however long a name or address is.
    m->WordWrap = false;
}

// A CT-e shows two rows of two parties and then the taker across the full width, 57.5 mm in all. A
// CT-e OS shows the taker alone, in 19.5 mm.
double partes(ReportBand* b, Folha& f, double y) {
    const double w = f.w / 2;
    if (!f.os) {
        parte(b, f, "Remetente", "CNPJ", QStringLiteral("REMETENTE"), 0, y, w);
        parte(b, f, "Destinatario", "CNPJCPF", QStringLiteral("DESTINATÁRIO"), w, y, w);
        y += 19;
        parte(b, f, "Expedidor", "CNPJ", QStringLiteral("EXPEDIDOR"), 0, y, w);
        parte(b, f, "Recebedor", "CNPJ", QStringLiteral("RECEBEDOR"), w, y, w);
        y += 19;
    }
    parte(b, f, "Tomador", "CNPJ", QStringLiteral("TOMADOR DO SERVIÇO"), 0, y, f.w);
    return y + 19.5;
}

// What is carried: the predominant product, its value and its quantities.
double carga(ReportBand* b, Folha& f, double y) {
    MemoryTable& vol = f["Volumes"];
    const double w = f.w;
    TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES DA CARGA"));
    y += 3;
    // Product, characteristics and total value are read from the record the table stands on,
    // before the loop below starts moving it.
    Caixa(b, 0, y, w * 0.4, 7, QStringLiteral("PRODUTO PREDOMINANTE"), fr::Campo(vol, "Produto"));
    Caixa(b, w * 0.4, y, w * 0.35, 7, QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"),
          fr::Campo(vol, "CaracteristicaCarga"));
    auto* vc = Caixa(b, w * 0.75, y, w * 0.25, 7, QStringLiteral("VALOR TOTAL DA CARGA"),
                     Valor(vol, "ValorServico"), Qt::AlignRight);
    vc->Name = QStringLiteral("ValorCarga");
    y += 7;
    // The quantities side by side, as many boxes as fit in a row.
    const int porLinha = 5;
    const double c = w / porLinha;
    int i = 0;
    for (vol.First(); !vol.Eof(); vol.Next()) {
        const QString unidade = fr::Campo(vol, "UnMedida");
        // Records with neither unit nor description are skipped without advancing i, so they leave
        // no gap in the row.
        if (unidade.isEmpty() && fr::Campo(vol, "DescTipo").isEmpty())
            continue;
        // The row advances just before the box that opens it: with six quantities the first five
        // share a row and the sixth goes to x = 0, 7 mm lower. Testing i > 0 keeps the first box
        // from moving down, and exactly five leave no empty row behind.
        if (i > 0 && i % porLinha == 0)
            y += 7;
        Caixa(b, (i % porLinha) * c, y, c, 7, fr::Campo(vol, "DescTipo") + QStringLiteral(" / ") + unidade,
              Valor(vol, "QMedida", 4), Qt::AlignRight);
        ++i;
    }
    // The loop leaves the table past its end; going back to the first record lets later code read
    // fields from it again.
    vol.First();
    return y + 7.5;
}

// The components of the service value, then its total and the amount to receive.
double componentes(ReportBand* b, Folha& f, double y) {
    MemoryTable& comp = f["ComponentesPrestacao"];
    const double w = f.w;
    TituloBloco(b, 0, y, w, QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"));
    y += 3;
    const int porLinha = 4;
    const double c = w * 0.7 / porLinha;
    int i = 0;
    double total = 0, receber = 0;
    bool temTotal = false;
    for (comp.First(); !comp.Eof(); comp.Next()) {
        // The totals are taken from the first record, before the name test, so they are found even
        // when that record names no component. The flag is needed because a total of zero is a
        // valid value; with no records both stay at zero.
        if (!temTotal) {
            total = comp.FieldByName("TotalServico").AsFloat();
            receber = comp.FieldByName("TotalReceber").AsFloat();
            temTotal = true;
        }
        if (fr::Campo(comp, "Nome").isEmpty())
            continue;
        // The column is the remainder and the row the quotient of i by four: the sixth component,
        // with i = 5, goes to the second column of the second row.
        Caixa(b, (i % porLinha) * c, y + (i / porLinha) * 6, c, 6, fr::Campo(comp, "Nome"),
              Valor(comp, "Valor"), Qt::AlignRight, 7);
        ++i;
    }
    comp.First();
    // The count is rounded up to whole rows: five components give (5 + 3) / 4 = 2 and nine give 3.
    // At least two rows are kept because the two total boxes are stacked on the right, and the
    // lower one stretches to the bottom of the grid: 12 mm for three rows.
    const int linhas = qMax(2, (i + porLinha - 1) / porLinha);
    auto* vt = Caixa(b, w * 0.7, y, w * 0.3, 6, QStringLiteral("VALOR TOTAL DO SERVIÇO"),
                     DFeFormatarMascara(total, DFeMascaraDecimais(2)), Qt::AlignRight, 8, true);
    vt->Name = QStringLiteral("TotalServico");
    auto* vr = Caixa(b, w * 0.7, y + 6, w * 0.3, linhas * 6 - 6, QStringLiteral("VALOR A RECEBER"),
                     DFeFormatarMascara(receber, DFeMascaraDecimais(2)), Qt::AlignRight, 8, true);
    vr->Name = QStringLiteral("TotalReceber");
    return y + linhas * 6 + 0.5;
}

double imposto(ReportBand* b, Folha& f, double y) {
    MemoryTable& imp = f["CalculoImposto"];
    const double w = f.w;
    TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"));
    y += 3;
    // The tax situation takes 40 per cent of the width and the five amounts 12 per cent each.
    const double c = w * 0.6 / 5;
    Caixa(b, 0, y, w * 0.4, 7, QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), fr::Campo(imp, "TXTSITTRIB"));
    Caixa(b, w * 0.4, y, c, 7, QStringLiteral("BASE DE CÁLCULO"), Valor(imp, "VBC"), Qt::AlignRight);
    Caixa(b, w * 0.4 + c, y, c, 7, QStringLiteral("ALÍQ. ICMS"), Valor(imp, "PICMS"), Qt::AlignRight);
    Caixa(b, w * 0.4 + 2 * c, y, c, 7, QStringLiteral("VALOR ICMS"), Valor(imp, "VICMS"), Qt::AlignRight);
    Caixa(b, w * 0.4 + 3 * c, y, c, 7, QStringLiteral("% RED. BC ICMS"), Valor(imp, "pRedBC"),
          Qt::AlignRight);
    Caixa(b, w * 0.4 + 4 * c, y, c, 7, QStringLiteral("ICMS ST"), Valor(imp, "VICMSST"), Qt::AlignRight);
    return y + 7.5;
}

// The CT-e OS: the service, its route and the federal taxes.
double servicoOS(ReportBand* b, Folha& f, double y) {
    MemoryTable& serv = f["InfServico"];
    MemoryTable& trib = f["InfTribFed"];
    MemoryTable& per = f["Percurso"];
    const double w = f.w;
    TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO"));
    y += 3;
    Caixa(b, 0, y, w * 0.7, 7, QStringLiteral("DESCRIÇÃO DO SERVIÇO PRESTADO"), fr::Campo(serv, "xDescServ"));
    Caixa(b, w * 0.7, y, w * 0.3, 7, QStringLiteral("QUANTIDADE"), Valor(serv, "qCarga", 4), Qt::AlignRight);
    y += 7;
    auto* percurso = Caixa(b, 0, y, w, 7, QStringLiteral("PERCURSO DO VEÍCULO"), fr::Campo(per, "UFsPer"));
    percurso->Name = QStringLiteral("Percurso");
    y += 7.5;
    TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES DOS TRIBUTOS FEDERAIS"));
    y += 3;
    const char* const tributos[] = {"PIS", "COFINS", "IR", "INSS", "CSLL"};
    const double c = w / 5;
    // The field name is made from the label, so "PIS" reads vPIS. A new tax therefore needs a
    // dataset field of that form, and the count and the width w / 5 must change with the list. The
    // temporary byte array lives until the end of the statement, so the pointer stays valid during
    // the Valor call.
    for (int i = 0; i < 5; ++i)
        Caixa(b, i * c, y, c, 7, QLatin1String(tributos[i]),
              Valor(trib, ("v" + QByteArray(tributos[i])).constData()), Qt::AlignRight);
    return y + 7.5;
}

// The carried documents in two columns, running over as many pages as they need.
void documentos(Report& r, Folha& f) {
    MemoryTable& docs = f["DadosNotasFiscais"];
    const double w = f.w;
    // This table drives the detail band, one record per line. The report and the fields below keep
    // its address, so the pages must be laid out before another CT-e is loaded.
    r.DataSource = &docs;
    ReportBand* ch = r.AddBand(BandType::btColumnHeader, 7);
    ch->Name = QStringLiteral("ColumnHeaderDocumentos");
    TituloBloco(ch, 0, 0, w, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
    const double col = w / 2;
    // The header band is drawn once across the page, so its titles are repeated by hand for both
    // halves. The detail band is split by the engine and needs its fields only once; the offsets
    // 0, 9 and 34 must agree in both places.
    for (int k = 0; k < 2; ++k) {
        const double x = k * col;
        auto rot = [&](double dx, double dw, const QString& t) {
            auto* l = ch->AddLabel(x + dx, 3.2, dw, 3.5, t);
            l->Font = Fonte(5.5, true);
            l->Borders.Bottom = true;
        };
        rot(0, 9, QStringLiteral("TP DOC"));
        rot(9, 25, QStringLiteral("CNPJ/CPF EMITENTE"));
        rot(34, col - 34, QStringLiteral("SÉRIE/NRO. DOCUMENTO OU CHAVE"));
    }
    ReportBand* det = r.AddBand(BandType::btDetail, 3.4);
    det->Name = QStringLiteral("DetailDocumentos");
    // Field positions in this band are relative to the column, not to the page.
    det->Columns = 2;
    auto campo = [&](double x, double dw, const char* nome) {
        auto* l = det->Add<ReportDBText>(x, 0.1, dw, 3.2);
        l->DataField = QLatin1String(nome);
        l->DataSource = &docs;
        l->Font = Fonte(6.5);
        l->ShrinkToFitMinSize = 4;
    };
    campo(0, 9, "tpDoc");
    campo(9, 25, "CNPJCPF");
    campo(34, col - 34, "TextoImpressao");
}

// Draws the whole table into the band at build time as fixed labels. An empty table draws nothing
// and returns y unchanged, so optional groups leave no gap. The column list must not be empty,
// since the width is divided by its size. Two records take 3 + 3.2 + 6.4 + 0.8 = 13.4 mm.
double tabela(ReportBand* b, double y, double w, MemoryTable& t, const QString& titulo,
              const std::vector<std::pair<QString, const char*>>& colunas, const QString& nome) {
    if (t.IsEmpty())
        return y;
    auto* tt = b->AddLabel(0, y, w, 3, titulo);
    tt->Font = Fonte(6, true);
    tt->Name = nome;
    y += 3;
    const double c = w / double(colunas.size());
    for (size_t k = 0; k < colunas.size(); ++k) {
        auto* l = b->AddLabel(k * c, y, c, 3, colunas[k].first);
        l->Font = Fonte(5.5, true);
        l->Borders.Bottom = true;
    }
    y += 3.2;
    for (t.First(); !t.Eof(); t.Next()) {
        for (size_t k = 0; k < colunas.size(); ++k) {
            const QVariant v = t.FieldValue(QLatin1String(colunas[k].second));
            // The type of the stored value chooses the format: a double is printed with two
            // decimals, anything else as the field's own text. Quantities that are to print
            // otherwise must reach the dataset as text.
            const bool numero = v.typeId() == QMetaType::Double;
            auto* l = b->AddLabel(k * c, y, c, 3,
                                  numero ? DFeFormatarMascara(v.toDouble(), DFeMascaraDecimais(2))
                                         : fr::Campo(t, colunas[k].second));
            l->Font = Fonte(6.5);
            l->ShrinkToFitMinSize = 4;
        }
        y += 3.2;
    }
    t.First();
    return y + 0.8;
}

// The modal's group: road with its full-load part, air, water or multimodal.
double modal(ReportBand* b, Folha& f, double y) {
    const double w = f.w;
    MemoryTable& rodo = f["ModalRodoviario"];
    if (!rodo.IsEmpty()) {
        TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL RODOVIÁRIO"));
        y += 3;
        Caixa(b, 0, y, w / 3, 7, QStringLiteral("RNTRC DA EMPRESA"), fr::Campo(rodo, "RNTRC"));
        Caixa(b, w / 3, y, w / 3, 7, QStringLiteral("CIOT"), fr::Campo(rodo, "CIOT"));
        Caixa(b, 2 * w / 3, y, w / 3, 7, QStringLiteral("DATA PREVISTA DE ENTREGA"),
              fr::Campo(rodo, "DATAPREVISTA"));
        y += 7.5;
        // The full-load part: lot, seals, vehicles, toll vouchers and drivers, left out of a CT-e without
        // full load.
        ReportBand* lot = b->AddChild(0);
        lot->Name = QStringLiteral("ChildRodoviarioLotacao");
        double yl = 0;
        Caixa(lot, 0, yl, w / 4, 7, QStringLiteral("LOTAÇÃO"), fr::Campo(rodo, "LOTACAO"));
        Caixa(lot, w / 4, yl, w * 3 / 4, 7, QStringLiteral("LACRES"), fr::Campo(rodo, "LACRES"));
        yl += 7.5;
        yl = tabela(lot, yl, w, f["Veiculos"], QStringLiteral("VEÍCULOS"),
                    {{QStringLiteral("TIPO"), "tpVeic"},
                     {QStringLiteral("PLACA"), "placa"},
                     {QStringLiteral("UF"), "UF"},
                     {QStringLiteral("RNTRC"), "RNTRC"}},
                    QStringLiteral("Veiculos"));
        yl = tabela(lot, yl, w, f["ValePedagio"], QStringLiteral("VALE-PEDÁGIO"),
                    {{QStringLiteral("CNPJ FORNECEDOR"), "CNPJForn"},
                     {QStringLiteral("Nº COMPROVANTE"), "nCompra"},
                     {QStringLiteral("CNPJ RESPONSÁVEL"), "CNPJPg"},
                     {QStringLiteral("VALOR"), "vValePed"}},
                    QStringLiteral("ValePedagio"));
        yl = tabela(lot, yl, w, f["Motorista"], QStringLiteral("MOTORISTA"),
                    {{QStringLiteral("NOME"), "xNome"}, {QStringLiteral("CPF"), "CPF"}},
                    QStringLiteral("Motorista"));
        lot->Height = yl;
        // The child is built in either case and only hidden. The comparison is with the exact text
        // "Não" in the dataset, so another value, or an empty one, leaves it visible; changing
        // that text where the dataset is filled would change this test.
        lot->Visible = fr::Campo(rodo, "LOTACAO") != QStringLiteral("Não");
        return y;
    }
    if (f.os) {
        // The CT-e OS of a road service names its vehicle.
        return tabela(b, y, w, f["Veiculos"], QStringLiteral("VEÍCULO"),
                      {{QStringLiteral("PLACA"), "placa"},
                       {QStringLiteral("UF"), "UF"},
                       {QStringLiteral("RENAVAM"), "RENAVAM"},
                       {QStringLiteral("TAF"), "TAF"},
                       {QStringLiteral("Nº REGISTRO ESTADUAL"), "NroRegEstadual"}},
                      QStringLiteral("VeiculoOS"));
    }
    MemoryTable& aereo = f["ModalAereo"];
    if (!aereo.IsEmpty()) {
        TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"));
        y += 3;
        const double c = w / 5;
        Caixa(b, 0, y, c, 7, QStringLiteral("NÚMERO DA MINUTA"), fr::Campo(aereo, "nMinu"));
        Caixa(b, c, y, c, 7, QStringLiteral("NÚMERO OPERACIONAL"), fr::Campo(aereo, "nOCA"));
        // Only the first ten characters are kept, the length of a date as dd/mm/yyyy.
        Caixa(b, 2 * c, y, c, 7, QStringLiteral("DATA PREVISTA DE ENTREGA"),
              DataHora(aereo, "dPrevAereo").left(10));
        Caixa(b, 3 * c, y, c, 7, QStringLiteral("CLASSE / TARIFA"),
              fr::Campo(aereo, "CL") + QStringLiteral(" ") + fr::Campo(aereo, "cTar"));
        Caixa(b, 4 * c, y, c, 7, QStringLiteral("VALOR DA TARIFA"), Valor(aereo, "vTar"), Qt::AlignRight);
        y += 7;
        Caixa(b, 0, y, c, 7, QStringLiteral("AEROPORTO DE ORIGEM"), fr::Campo(aereo, "xOrig"));
        Caixa(b, c, y, c, 7, QStringLiteral("AEROPORTO DE DESTINO"), fr::Campo(aereo, "xDest"));
        Caixa(b, 2 * c, y, c, 7, QStringLiteral("ROTA"), fr::Campo(aereo, "xRota"));
        Caixa(b, 3 * c, y, c, 7, QStringLiteral("DIMENSÕES"), fr::Campo(aereo, "xDime"));
        Caixa(b, 4 * c, y, c, 7, QStringLiteral("MANUSEIO"), fr::Campo(aereo, "cInfManu"));
        return y + 7.5;
    }
    MemoryTable& aquav = f["ModalAquaviario"];
    if (!aquav.IsEmpty()) {
        TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AQUAVIÁRIO"));
        y += 3;
        const double c = w / 5;
        Caixa(b, 0, y, c, 7, QStringLiteral("PORTO DE EMBARQUE"), fr::Campo(aquav, "prtEmb"));
        Caixa(b, c, y, c, 7, QStringLiteral("PORTO DE DESTINO"), fr::Campo(aquav, "prtDest"));
        Caixa(b, 2 * c, y, c, 7, QStringLiteral("IDENTIFICAÇÃO DO NAVIO"), fr::Campo(aquav, "xNavio"));
        Caixa(b, 3 * c, y, c, 7, QStringLiteral("VIAGEM / DIREÇÃO"),
              fr::Campo(aquav, "nViag") + QStringLiteral(" ") + fr::Campo(aquav, "direc"));
        Caixa(b, 4 * c, y, c, 7, QStringLiteral("TIPO DE NAVEGAÇÃO"), fr::Campo(aquav, "tpNav"));
        y += 7;
        Caixa(b, 0, y, c, 7, QStringLiteral("VALOR DA PRESTAÇÃO BC AFRMM"), Valor(aquav, "vPrest"),
              Qt::AlignRight);
        Caixa(b, c, y, c, 7, QStringLiteral("AFRMM"), Valor(aquav, "vAFRMM"), Qt::AlignRight);
        Caixa(b, 2 * c, y, c, 7, QStringLiteral("Nº DO BOOKING"), fr::Campo(aquav, "nBooking"));
        Caixa(b, 3 * c, y, c, 7, QStringLiteral("IRIN"), fr::Campo(aquav, "irin"));
        Caixa(b, 4 * c, y, c, 7, QStringLiteral("BALSAS"), fr::Campo(aquav, "xBalsa"));
        return y + 7.5;
    }
    MemoryTable& multi = f["MultiModal"];
    if (!multi.IsEmpty()) {
        TituloBloco(b, 0, y, w, QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO TRANSPORTE MULTIMODAL"));
        y += 3;
        Caixa(b, 0, y, w / 2, 7, QStringLiteral("COTM"), fr::Campo(multi, "COTM"));
        // Only the value "1" prints as negotiable; an empty field prints as not negotiable.
        Caixa(b, w / 2, y, w / 2, 7, QStringLiteral("INDICADOR NEGOCIÁVEL"),
              fr::Campo(multi, "indNegociavel") == QStringLiteral("1") ? QStringLiteral("NEGOCIÁVEL")
                                                                       : QStringLiteral("NÃO NEGOCIÁVEL"));
        return y + 7.5;
    }
    return y;
}

// Observations, then the modal, insurance, prior documents, dangerous goods and new vehicles when present.
void fecho(Report& r, Folha& f) {
    MemoryTable& info = f["InformacoesAdicionais"];
    MemoryTable& ident = f["Identificacao"];
    const double w = f.w;
    ReportBand* s = r.AddBand(BandType::btSummary, 0);
    s->Name = QStringLiteral("Fecho");
    double y = 0.5;
    QString obs = fr::Campo(info, "OBS");
    // The note of a globalised CT-e joins the observations on a line of its own.
    if (!fr::Campo(ident, "ObsGlobalizado").isEmpty())
        obs += QLatin1Char('\n') + fr::Campo(ident, "ObsGlobalizado");
    // The observations frame is drawn even without text, while the one reserved for the tax
    // authority appears only when it has some.
    y = quadroTexto(s, y, w, QStringLiteral("OBSERVAÇÕES"), obs, QStringLiteral("Observacoes"));
    if (!fr::Campo(info, "infAdFisco").isEmpty())
        y = quadroTexto(s, y, w, QStringLiteral("RESERVADO AO FISCO"), fr::Campo(info, "infAdFisco"),
                        QStringLiteral("ReservadoFisco"));
    // The memos above grow: what follows goes in its own band under them.
    s->Height = y;
    ReportBand* g = s->AddChild(0);
    g->Name = QStringLiteral("Grupos");
    // Positions are relative to the band, so y starts again for the child.
    y = 0.5;
    // The modal gets the child band as its parent, so the full-load part becomes a child of this
    // one. Each call below receives the y returned by the one before, and the order of the calls
    // is the order on paper.
    y = modal(g, f, y);
    y = tabela(g, y, w, f["Seguro"], QStringLiteral("INFORMAÇÕES DO SEGURO DA CARGA"),
               {{QStringLiteral("RESPONSÁVEL"), "RESPONSAVEL"},
                {QStringLiteral("SEGURADORA"), "NOMESEGURADORA"},
                {QStringLiteral("Nº APÓLICE"), "NUMEROAPOLICE"},
                {QStringLiteral("Nº AVERBAÇÃO"), "NUMEROAVERBACAO"}},
               QStringLiteral("Seguro"));
    y = tabela(g, y, w, f["DocAnterior"], QStringLiteral("DOCUMENTOS DE TRANSPORTE ANTERIOR"),
               {{QStringLiteral("CNPJ/CPF"), "CNPJCPF"},
                {QStringLiteral("EMISSOR"), "xNome"},
                {QStringLiteral("TIPO"), "Tipo"},
                {QStringLiteral("SÉRIE / NÚMERO"), "nDoc"},
                {QStringLiteral("CHAVE"), "Chave"}},
               QStringLiteral("DocAnterior"));
    y = tabela(g, y, w, f["AnuladoComple"], QStringLiteral("CT-E COMPLEMENTADO OU ANULADO"),
               {{QStringLiteral("CHAVE DE ACESSO"), "Chave"}}, QStringLiteral("AnuladoComple"));
    y = tabela(g, y, w, f["ProdutosPerigosos"], QStringLiteral("PRODUTOS PERIGOSOS"),
               {{QStringLiteral("Nº ONU"), "nONU"},
                {QStringLiteral("NOME APROPRIADO"), "xNomeAE"},
                {QStringLiteral("CLASSE E RISCO"), "xClaRisco"},
                {QStringLiteral("GRUPO EMB."), "grEmb"},
                {QStringLiteral("QTDE. TOTAL"), "qTotProd"},
                {QStringLiteral("QTDE. E TIPO DE VOLUMES"), "qVolTipo"}},
               QStringLiteral("ProdutosPerigosos"));
    y = tabela(g, y, w, f["VeiculosNovos"], QStringLiteral("VEÍCULOS NOVOS TRANSPORTADOS"),
               {{QStringLiteral("CHASSI"), "Chassi"},
                {QStringLiteral("COR"), "xCor"},
                {QStringLiteral("MODELO"), "cMod"},
                {QStringLiteral("VALOR UNITÁRIO"), "vUnit"},
                {QStringLiteral("FRETE UNITÁRIO"), "vFrete"}},
               QStringLiteral("VeiculosNovos"));
    // The height is known only after the last table, since each one grows with its records or
    // takes no space.
    g->Height = y;
}

} // namespace

void Rodape(Report& r, const TRUVeCTeDACTEClass& dacte, double w) {
    // An empty system name falls back to the default credit. The user is added after a dash only
    // when given, so the foot never ends in a loose separator.
    QString credito = dacte.Sistema.isEmpty() ? DFeCreditoSistema() : dacte.Sistema;
    if (!dacte.Usuario.isEmpty())
        credito += QStringLiteral(" - ") + dacte.Usuario;
    RodapeImpresso(r, w, credito);
}

std::unique_ptr<Report> MontarDACTE(TRUVeCTeDACTEDados& ADados, const TRUVeCTeDACTEClass& ADACTE) {
    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("DACTE");
    r->DefaultFont = Fonte(7);
    r->Page.Paper = PaperSize::A4;
    // These 5 mm are only the starting margins. AplicarMargens must run before Folha is built,
    // because the printable width is copied into it and nearly every position is computed from
    // that copy.
    r->Page.MarginLeft = r->Page.MarginRight = r->Page.MarginTop = r->Page.MarginBottom = 5;
    talvex::dfe::print::AplicarMargens(*r, ADACTE);
    const RUVeCTe::TCTe* cte = ADados.CTe();
    // The CT-e may be null; the layout is then that of an ordinary CT-e.
    Folha f{ADados, r->Page.PrintableWidth(), cte && cte->ide->modelo == 67};

    // The print callbacks run after this function has returned its unique_ptr, so they capture the
    // report's raw address and not the local variable. The report owns the bands, and so the
    // address holds while they exist. Folha is local too and must not be captured by them.
    Report* rep = r.get();
    if (ADACTE.PosCanhoto == TPosRecibo::prCabecalho) {
        // Added before the page header so that the receipt stands above it at the top of the
        // sheet.
        ReportBand* c = r->AddBand(BandType::btHeader, 21);
        c->Name = QStringLiteral("Canhoto");
        canhoto(c, f, 0);
        // A page header band comes on every page, so the receipt, of which there is one per CT-e,
        // is limited to the first.
        c->OnBeforePrint = [rep](ReportBand&, bool& printIt) { printIt = rep->CurrentPage() == 1; };
    }
    ReportBand* cab = r->AddBand(BandType::btHeader, 0);
    cab->Name = QStringLiteral("PageHeader");
    // The header is as tall as what it drew, 44.5 mm.
    cab->Height = Cabecalho(cab, f, 0);

    // The title band prints once, at the start, which keeps the service, parties, values and tax
    // on the first page while the header above repeats.
    ReportBand* titulo = r->AddBand(BandType::btTitle, 0);
    titulo->Name = QStringLiteral("Dados");
    double y = servico(titulo, f, 0);
    y = partes(titulo, f, y);
    if (f.os) {
        y = servicoOS(titulo, f, y);
    } else {
        y = carga(titulo, f, y);
    }
    y = componentes(titulo, f, y);
    y = imposto(titulo, f, y);
    titulo->Height = y;

    // A CT-e OS gets no document list, and so neither a data source nor a detail band: its closing
    // groups follow the title band directly.
    if (!f.os)
        documentos(*r, f);
    fecho(*r, f);
    if (ADACTE.PosCanhoto == TPosRecibo::prRodape) {
        ReportBand* c = r->AddBand(BandType::btFooter, 21);
        c->Name = QStringLiteral("CanhotoRodape");
        // Starting at 1 mm leaves space above the receipt and puts its cutting line at 20.5, still
        // within the 21 mm band. A position other than header or footer prints no receipt.
        canhoto(c, f, 1);
        c->OnBeforePrint = [rep](ReportBand&, bool& printIt) { printIt = rep->CurrentPage() == 1; };
    }
    Rodape(*r, ADACTE, f.w);
    talvex::nfe::danfe_fr::MarcaDagua(*r, fr::Campo(f["Parametros"], "Mensagem0"), f.w);
    return r;
}

} // namespace talvex::cte::dacte
