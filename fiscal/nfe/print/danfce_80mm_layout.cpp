// The two layouts of the 80 mm receipt: the sale (full or summary) and the cancellation.
#include "fiscal/dfe/print/print_base_report.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/print/danfce_80mm.h"
#include "fiscal/nfe/print/danfce_80mm_bandas.h"
#include "fiscal/nfe/print/danfce_texto.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/xml/xml_util.h"

#include <cmath>

using talvex::report::BandType;
using talvex::report::PaperSize;
using talvex::report::Report;
using talvex::report::ReportBand;
using talvex::report::ReportImage;
using talvex::report::ReportLineHeight;
using talvex::report::ReportMemo;
using talvex::report::ReportTextWidth;
namespace talvex::nfe::danfce {
namespace {

const QString Arial = QStringLiteral("Arial");

QString enderecoEmitente(const TNFe& n) {
    const auto& e = n.Emit.EnderEmit;
    return JuntarPresentes(
        e.xLgr,
        {{QStringLiteral(", "), e.nro},
         {QStringLiteral(" "), e.xCpl},
         {QStringLiteral(" "), e.xBairro},
         {QStringLiteral(" - "), e.xMun},
         {QStringLiteral(" - "), e.UF},
         {QStringLiteral(" "), e.CEP > 0 ? talvex::nfce::formatarCEP(QString::number(e.CEP)) : QString()},
         {QStringLiteral(" Fone: "), talvex::nfce::formatarFone(e.fone)},
         {QStringLiteral(" I.E.: "), talvex::nfce::formatarIE(n.Emit.IE, e.UF)}});
}

TDANFeValoresItem valores(const TDetCollectionItem& d) {
    return {d.Prod.vProd, d.Prod.vDesc, d.Imposto.ICMS.vICMSDeson, d.Prod.vOutro, d.Prod.vFrete, d.Prod.vSeg};
}

bool contingencia(const TNFe& n) {
    return n.Ide.tpEmis != TRUVeTipoEmissao::teNormal;
}

bool homologacao(const TNFe& n) {
    return n.Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao;
}

QString linhaConsumidor(const Consumidor& c) {
    switch (c.tipo) {
    case TipoConsumidor::Estrangeiro:
        return QStringLiteral("CONSUMIDOR Id. Estrangeiro: ") + c.documento;
    case TipoConsumidor::CPF:
        return QStringLiteral("CONSUMIDOR CPF: ") + c.documento;
    case TipoConsumidor::CNPJ:
        return QStringLiteral("CONSUMIDOR CNPJ: ") + c.documento;
    case TipoConsumidor::Nenhum:
        break;
    }
    return QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
}

// The texts of one layout, with the document, the settings and the printable width at hand.
class Montagem {
public:
    Montagem(TRUVeNFeDANFCeFortes& AConfig, const TNFe& ANFe, Report& ARelatorio)
        : c(AConfig), n(ANFe), r(ARelatorio) {
        // The form's scale against 96 pixels per inch, never against the display.
        escala = c.AlterarEscalaPadrao && c.NovaEscala > 0 ? c.NovaEscala / 96.0 : 1.0;
        largura = r.Page.PrintableWidth();
    }

    double px(double p) const { return Px(p) * escala; }
    QFont fonte(double pixels, bool negrito = false, bool italico = false) const {
        return FontePx(Arial, pixels * escala, negrito, italico);
    }
    // The item-line setting, scaled as the rest of the form.
    QFont fonteItem() const {
        QFont f = talvex::report::ReportResolveFont(c.FonteLinhaItem());
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * escala);
        return f;
    }
    Pilha banda(talvex::report::ReportSection& secao, BandType tipo = BandType::btDetail) const {
        return Pilha(secao.AddBand(tipo, 0), 0, largura);
    }

    void Venda(bool resumido);
    void Cancelamento();

private:
    void emitente(Pilha& p);
    void item(Pilha& p, int indice);
    void ajustes(talvex::report::ReportSection& secao, const TDetCollectionItem& d);
    void totais(Pilha& p);
    void consulta(Pilha& p);
    void consumidor(Pilha& p, bool lateral);
    void mensagensFiscais(Pilha& p);
    void rodape(Pilha& p);
    void qrLateral(talvex::report::ReportSection& secao);
    QString linhaNumero(const QString& separador) const;
    QString via() const;
    QString protocolo() const { return n.procNFe().nProt.trimmed(); }
    QStringList mensagens() const;
    QString sistema() const;

    TRUVeNFeDANFCeFortes& c;
    const TNFe& n;
    Report& r;
    double escala = 1, largura = 0;
};

void Montagem::emitente(Pilha& p) {
    ReportBand* b = p.Band();
    ReportImage logo;
    const bool temLogo = TDFeReportFortes::CarregarLogo(logo, c.Logo);
    double w = px(c.TamanhoLogoWidth), h = px(c.TamanhoLogoHeight);
    if (temLogo && c.ExpandeLogoMarca) {
        // The picture sizes itself: its own pixels, within the roll.
        const double proprio = Px(logo.Picture.width()) * escala;
        w = std::min(largura, proprio);
        h = Px(logo.Picture.height()) * escala * (w / std::max(1e-6, proprio));
    }
    const bool lateral = temLogo && c.ImprimeLogoLateral;
    const Qt::Alignment alinhamento = lateral ? Qt::AlignLeft : Qt::AlignHCenter;
    Pilha t(b, lateral ? w + px(4) : 0, lateral ? largura - w - px(4) : largura);
    if (temLogo) {
        auto* img = b->Add<ReportImage>(lateral ? 0 : (largura - w) / 2, 0, w, h);
        img->Picture = logo.Picture;
        img->Scaling = ReportImage::Mode::Proportional;
        if (!lateral)
            t.Espaco(h);
    }
    if (c.ImprimeNomeFantasia && !n.Emit.xFant.trimmed().isEmpty())
        t.Texto(n.Emit.xFant.trimmed(), fonte(12, true), alinhamento);
    t.Texto(QStringLiteral("CNPJ: ") + talvex::nfce::formatarCNPJ(n.Emit.CNPJCPF) + QLatin1Char(' ') +
                n.Emit.xNome.trimmed(),
            fonte(9), alinhamento);
    t.Texto(enderecoEmitente(n), fonte(9), alinhamento);
    b->Height = std::max(t.Y(), lateral ? h : 0.0);
}

QString Montagem::via() const {
    if (!protocolo().isEmpty())
        return QString();
    return QStringLiteral(" Via ") +
           (c.ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Empresa"));
}

QString Montagem::linhaNumero(const QString& separador) const {
    return QStringLiteral("NFC-e nº ") + NumeroDocumento(n, c.FormatarNumeroDocumento) + separador +
           QStringLiteral("Série ") + Serie(n) + separador + DataHora(n.Ide.dEmi);
}

QStringList Montagem::mensagens() const {
    QStringList m;
    if (homologacao(n))
        m << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
    // The authority's message has its line even when it is empty.
    m << n.procNFe().xMsg;
    return m;
}

QString Montagem::sistema() const {
    return c.Sistema.trimmed().isEmpty() ? DFeCreditoSistema() : c.Sistema + QString(8, QLatin1Char(' '));
}

void Montagem::item(Pilha& p, int i) {
    const TDetCollectionItem& d = *n.Det[i];
    const QFont f = fonteItem();
    const QString num = talvex::dfe::padLeft(QString::number(d.Prod.nItem > 0 ? d.Prod.nItem : i + 1), 3);
    const QString cod = c.ManterCodigo(d.Prod.cEAN, d.Prod.cProd);
    const QString qtd = c.FormatarQuantidade(d.Prod.qCom.toDouble(), false);
    const QString un = d.Prod.uCom.trimmed();
    const QString preco = c.FormatarValorUnitario(d.Prod.vUnCom);
    const QString total = Dinheiro(d.Prod.vProd);
    const QString xProd = d.Prod.xProd.trimmed();

    // The description cut or padded to the first length at which the whole line fills the memo less 40
    // pixels.
    auto ajustar = [&](const QString& antes, const QString& depois) -> QString {
        const double w = largura - px(40);
        if (w <= 0)
            return QString();
        QString linha;
        for (int k = 10; k <= 1000; ++k) {
            linha = antes + xProd.left(k).leftJustified(k, QLatin1Char(' ')) + depois;
            if (ReportTextWidth(linha, f) >= w)
                break;
        }
        return linha;
    };

    const QString cabeca = num + QLatin1Char(' ') + cod + QLatin1Char(' ');
    if (c.ImprimeEmUmaLinha()) {
        const QString resto = QLatin1Char(' ') + qtd + QLatin1Char(' ') + un + QStringLiteral(" X ") + preco +
                              QLatin1Char(' ') + total;
        p.Texto(ajustar(cabeca, resto), f, Qt::AlignLeft);
        return;
    }
    QString primeira;
    if (c.ImprimeEmDuasLinhas()) {
        primeira = ajustar(cabeca, QString());
    } else {
        const QString inf = c.ManterinfAdProd(d.infAdProd);
        primeira = cabeca + xProd + (inf.trimmed().isEmpty() ? QString() : inf);
    }
    p.Texto(primeira, f, Qt::AlignLeft);
    // Quantity, unit and price spread over the line beside the total.
    const double wTotal = ReportTextWidth(total, f) + px(4);
    const double h = ReportLineHeight(f);
    auto* segunda = p.Band()->AddLabel(
        0, p.Y(), largura - wTotal, h,
        TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("| ") + qtd + QLatin1Char('|') + un +
                                                    QStringLiteral(" X ") + preco + QLatin1Char('|'),
                                                largura - wTotal - px(10), f));
    segunda->Font = f;
    auto* t = p.Band()->AddLabel(largura - wTotal, p.Y(), wTotal, h, total);
    t->Font = f;
    t->Alignment = Qt::AlignRight | Qt::AlignTop;
    p.Espaco(h);
}

void Montagem::ajustes(talvex::report::ReportSection& secao, const TDetCollectionItem& d) {
    if (!c.ImprimeDescAcrescItem)
        return;
    const QFont f = fonteItem();
    const TDANFeValoresItem v = valores(d);
    const Currency desconto = c.CalcularValorDescontoItem(v);
    const Currency zero(0);
    const bool semOutros = d.Prod.vFrete == zero && d.Prod.vSeg == zero && d.Prod.vOutro == zero;
    if (desconto > zero) {
        Pilha p = banda(secao);
        p.Par(QStringLiteral("Desconto"), QLatin1Char('-') + Dinheiro(desconto), f);
        if (semOutros)
            p.Par(QStringLiteral("Valor Líquido"),
                  Dinheiro(c.CalcularValorLiquidoItem(v, {TValorLiquido::TVLDesconto})), f);
        p.Band()->Height = std::max(p.Y(), px(semOutros ? 24 : 12));
    }
    if (d.Prod.vFrete > zero) {
        Pilha p = banda(secao);
        p.Par(QStringLiteral("Frete"), QLatin1Char('+') + Dinheiro(d.Prod.vFrete), f);
        const bool ultimo = d.Prod.vSeg == zero && d.Prod.vOutro == zero;
        if (ultimo)
            p.Par(QStringLiteral("Valor Líquido"),
                  Dinheiro(c.CalcularValorLiquidoItem(
                      v, {TValorLiquido::TVLFrete, TValorLiquido::TVLSeguros, TValorLiquido::TVLDesconto})),
                  f);
        p.Band()->Height = std::max(p.Y(), px(ultimo ? 24 : 12));
    }
    if (d.Prod.vSeg + d.Prod.vOutro > zero) {
        Pilha p = banda(secao);
        p.Par(QStringLiteral("Acréscimo"), QLatin1Char('+') + Dinheiro(d.Prod.vSeg + d.Prod.vOutro), f);
        p.Par(QStringLiteral("Valor Líquido"), Dinheiro(c.CalcularValorLiquidoItem(v)), f);
    }
}

void Montagem::totais(Pilha& p) {
    const auto& t = n.Total.ICMSTot;
    const Currency zero(0);
    const QFont f = fonte(9), fb = fonte(9, true);
    p.Par(QStringLiteral("QTD. TOTAL DE ITENS"), talvex::dfe::padLeft(QString::number(n.Det.Count()), 3), f);
    p.Par(QStringLiteral("VALOR TOTAL R$"), Dinheiro(t.vProd + n.Total.ISSQNtot.vServ), fb);
    const Currency desconto = c.CalcularValorDescontoTotal(t.vDesc, t.vICMSDeson);
    if (desconto > zero)
        p.Par(QStringLiteral("Descontos R$"), QLatin1Char('-') + Dinheiro(desconto), f);
    if (t.vFrete > zero)
        p.Par(QStringLiteral("Frete R$"), QLatin1Char('+') + Dinheiro(t.vFrete), f);
    if (t.vSeg + t.vOutro > zero)
        p.Par(QStringLiteral("Acréscimos R$"), QLatin1Char('+') + Dinheiro(t.vSeg + t.vOutro), f);
    if (t.vFrete + t.vSeg + t.vOutro > zero || t.vDesc > zero)
        p.Par(QStringLiteral("VALOR A PAGAR R$"), Dinheiro(t.vNF), fb);
    p.Par(QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("Valor Pago"), fb);
    for (int i = 0; i < n.pag.Count(); ++i)
        p.Par(c.ManterDescricaoPagamentos(*n.pag[i]), Dinheiro(n.pag[i]->vPag), f);
    const Currency troco = n.pag.vTroco != zero ? n.pag.vTroco : c.vTroco;
    if (troco > zero)
        p.Par(QStringLiteral("Troco R$"), Dinheiro(troco), f);
}

void Montagem::consulta(Pilha& p) {
    p.Texto(QStringLiteral("Consulte pela Chave de Acesso em"), fonte(9, true));
    ReportMemo* url = p.Texto(URLConsulta(n, c.RUVeNFe()), fonte(13));
    url->WordWrap = false;
    url->AutoExpand = false;
    TDFeReportFortes::DiminuirFonteSeNecessario(*url, std::max(1, int(std::lround(5 * 0.75 * escala))));
    if (!contingencia(n) && n.procNFe().cStat == 0)
        p.Texto(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), fonte(9, true), Qt::AlignHCenter, Qt::red);
    else
        p.Texto(RUVeDFeUtil::FormatarChaveAcesso(ChaveDigitos(n)), fonte(9));
}

void Montagem::consumidor(Pilha& p, bool lateral) {
    const Consumidor cons = IdentificarConsumidor(n);
    const Qt::Alignment a = lateral ? Qt::AlignLeft : Qt::AlignHCenter;
    const double tam = lateral ? 8 : 9;
    p.Texto(linhaConsumidor(cons), fonte(tam, true), a);
    if (cons.tipo != TipoConsumidor::Nenhum && !cons.nome.isEmpty())
        p.Texto(cons.nome, fonte(tam, lateral), a);
    const QString endereco = EnderecoConsumidor(n);
    if (!endereco.isEmpty())
        p.Texto(endereco, fonte(tam), a);
    if (lateral) {
        p.Texto(QStringLiteral("NFC-e nº ") + NumeroDocumento(n, c.FormatarNumeroDocumento) +
                    QLatin1Char(' '),
                fonte(tam, true), a);
        p.Texto(QStringLiteral("Série ") + Serie(n) + QLatin1Char(' '), fonte(tam, true), a);
        p.Texto(DataHora(n.Ide.dEmi), fonte(tam, true), a);
        if (!via().isEmpty())
            p.Texto(via().trimmed(), fonte(tam, true), a);
    } else {
        p.Texto(linhaNumero(QStringLiteral(" ")) + via(), fonte(tam, true), a);
    }
    if (!protocolo().isEmpty()) {
        p.Texto(QStringLiteral("Protocolo de Autorização: ") + protocolo(), fonte(tam, lateral), a);
        if (n.procNFe().dhRecbto.isValid())
            p.Texto(QStringLiteral("Data de Autorização ") + DataHora(n.procNFe().dhRecbto),
                    fonte(tam, lateral), a);
    }
    if (contingencia(n) && protocolo().isEmpty()) {
        p.Texto(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), fonte(tam, true), a);
        p.Texto(QStringLiteral("Pendente de Autorização"), fonte(tam, true), a);
    }
}

void Montagem::mensagensFiscais(Pilha& p) {
    if (c.Cancelada)
        p.Texto(QStringLiteral("NFC-e CANCELADA"), fonte(9, true));
    const QString m = mensagens().join(QLatin1Char('\n'));
    if (!m.trimmed().isEmpty())
        p.Texto(m, fonte(9));
}

void Montagem::rodape(Pilha& p) {
    const QStringList obs = Observacoes(n, c);
    if (!obs.isEmpty())
        p.Texto(obs.join(QLatin1Char('\n')), fonte(8), Qt::AlignLeft);
    const QString tributos = TextoTributosRecibo(n, c);
    if (!tributos.isEmpty())
        p.Texto(tributos, fonte(8), Qt::AlignLeft);
    p.Texto(sistema(), fonte(8, true, true), Qt::AlignRight);
    p.Espaco(px(c.EspacoFinal));
}

void Montagem::qrLateral(talvex::report::ReportSection& secao) {
    ReportBand* b = secao.AddBand(BandType::btDetail, 0);
    const double coluna = std::min(px(144), largura / 2);
    Pilha qr(b, 0, coluna);
    qr.QRCode(DadosQRCode(n, c.RUVeNFe()), std::min(px(137), coluna));
    Pilha t(b, coluna + px(4), largura - coluna - px(4));
    consumidor(t, true);
    const QString m = mensagens().join(QLatin1Char('\n'));
    if (!m.trimmed().isEmpty())
        t.Texto(m, fonte(8), Qt::AlignLeft);
    b->Height = std::max(qr.Y(), t.Y());
}

void Montagem::Venda(bool resumido) {
    Pilha cab = banda(r);
    emitente(cab);
    Pilha titulo = banda(r);
    titulo.Texto(QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"),
                 fonte(7, true));
    if (contingencia(n) || homologacao(n)) {
        Pilha aviso = banda(r);
        aviso.Band()->Background = QColor(0xd3, 0xd3, 0xd3);
        if (homologacao(n)) {
            aviso.Texto(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"), fonte(9, true));
            aviso.Texto(QStringLiteral("SEM VALOR FISCAL"), fonte(9, true));
        }
        if (contingencia(n) && protocolo().isEmpty()) {
            aviso.Texto(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), fonte(9, true));
            aviso.Texto(QStringLiteral("Pendente de Autorização"), fonte(9, true));
        }
        aviso.Band()->Height = std::max(aviso.Y(), px(4));
    }
    if (!resumido) {
        Pilha legenda = banda(r);
        const QFont f = fonte(9, true);
        legenda.Texto(TDFeReportFortes::EspacejarTextoGrafico(
                          QStringLiteral("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total"), largura - px(10), f),
                      f, Qt::AlignRight);

        auto* itens = r.AddSubDetail();
        itens->Name = QStringLiteral("Itens");
        for (int i = 0; i < n.Det.Count(); ++i) {
            Pilha p = banda(*itens);
            item(p, i);
            ajustes(*itens, *n.Det[i]);
        }
        itens->AddBand(BandType::btFooter, px(2));
    }
    auto* fechamento = r.AddSubDetail();
    fechamento->Name = QStringLiteral("Fechamento");
    Pilha tot = banda(*fechamento);
    totais(tot);
    Pilha cons = banda(*fechamento);
    consulta(cons);
    if (c.ImprimeQRCodeLateral) {
        Pilha msg = banda(*fechamento);
        mensagensFiscais(msg);
        qrLateral(*fechamento);
    } else {
        Pilha dest = banda(*fechamento);
        consumidor(dest, false);
        Pilha msg = banda(*fechamento);
        mensagensFiscais(msg);
        Pilha qr = banda(*fechamento);
        qr.QRCode(DadosQRCode(n, c.RUVeNFe()), px(137));
    }
    Pilha pe = banda(*fechamento);
    rodape(pe);
}

void Montagem::Cancelamento() {
    const QFont f8 = fonte(8), f8b = fonte(8, true), f9 = fonte(9);
    Pilha cab = banda(r);
    cab.Texto(n.Emit.xFant.trimmed(), fonte(15, true));
    cab.Texto(n.Emit.xNome.trimmed(), f9);
    QString docs = QStringLiteral("CNPJ:") + n.Emit.CNPJCPF;
    if (!n.Emit.IE.trimmed().isEmpty())
        docs += QStringLiteral(" IE:") + n.Emit.IE.trimmed();
    if (!n.Emit.IM.trimmed().isEmpty())
        docs += QStringLiteral(" IM:") + n.Emit.IM.trimmed();
    cab.Texto(docs, f9);
    cab.Texto(enderecoEmitente(n), f9);
    cab.Linha();
    cab.Texto(QStringLiteral("DANFE NFC-e - Documento Auxiliar"), fonte(11, true));
    cab.Texto(QStringLiteral("da Nota Fiscal Eletrônica para Consumidor Final"), fonte(11, true));
    cab.Texto(QStringLiteral("DOCUMENTO CANCELADO"), fonte(11, true));

    if (!n.InfAdic.infCpl.isEmpty()) {
        Pilha contr = banda(r);
        contr.Linha();
        contr.Texto(QStringLiteral("AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"), f8b);
        QString cpl = n.InfAdic.infCpl;
        if (!c.CaractereQuebraDeLinha().isEmpty())
            cpl.replace(c.CaractereQuebraDeLinha(), QLatin1String("\n"));
        contr.Texto(cpl, f8, Qt::AlignLeft);
    }

    Pilha cons = banda(r);
    cons.Linha();
    cons.Texto(QStringLiteral("CONSUMIDOR"), f8b);
    cons.Texto(TextoConsumidor(IdentificarConsumidor(n)), f8);
    const QString endereco = EnderecoConsumidor(n);
    if (!endereco.isEmpty())
        cons.Texto(endereco, f8);

    Pilha fis = banda(r);
    fis.Linha();
    if (homologacao(n))
        fis.Texto(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), f8b);
    else if (contingencia(n))
        fis.Texto(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), f8b);
    fis.Texto(QStringLiteral("Número ") + NumeroDocumento(n, c.FormatarNumeroDocumento) +
                  QStringLiteral(" - ") + QStringLiteral("Série ") + Serie(n),
              f8);
    fis.Texto(QStringLiteral("Emissão ") + DataHora(n.Ide.dEmi) + QStringLiteral(" - Via ") +
                  (c.ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Estabelecimento")),
              f8);
    fis.Linha();
    ReportMemo* url =
        fis.Texto(QStringLiteral("Consulte pela Chave de Acesso em ") + URLConsulta(n, c.RUVeNFe()), f8);
    url->WordWrap = false;
    url->AutoExpand = false;
    TDFeReportFortes::DiminuirFonteSeNecessario(*url, std::max(1, int(std::lround(5 * 0.75 * escala))));
    fis.Texto(QStringLiteral("CHAVE DE ACESSO"), f8b);
    // Whatever the emission form: a cancelled receipt of a document the authority never saw.
    if (n.procNFe().cStat == 0)
        fis.Texto(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), f8b, Qt::AlignHCenter, Qt::red);
    else
        fis.Texto(RUVeDFeUtil::FormatarChaveAcesso(ChaveDigitos(n)), f8);
    if (c.Cancelada)
        fis.Texto(QStringLiteral("NFC-e CANCELADA"), f8b);
    if (!n.procNFe().xMsg.trimmed().isEmpty())
        fis.Texto(n.procNFe().xMsg, f8);

    Pilha pe = banda(r, BandType::btSummary);
    pe.Linha();
    pe.Texto(QStringLiteral("Consulta via leitor de QR Code"), f8);
    pe.QRCode(DadosQRCode(n, c.RUVeNFe()), px(137));
    QString prot = QStringLiteral("Protocolo de Autorização: ") + protocolo();
    if (n.procNFe().dhRecbto.isValid())
        prot += QLatin1Char(' ') + DataHora(n.procNFe().dhRecbto);
    pe.Texto(prot, f8b);
    pe.Texto(sistema(), fonte(8, true, true), Qt::AlignRight);
    pe.Espaco(px(c.EspacoFinal));
}

} // namespace
} // namespace talvex::nfe::danfce

std::unique_ptr<Report> TRUVeNFeDANFCeFortes::MontarRelatorio(const TNFe& ANFe, TLayout ALayout,
                                                              bool AResumido) {
    auto r = std::make_unique<Report>();
    r->Name = ALayout == TLayout::Cancelamento ? QStringLiteral("rlCancelamento") : QStringLiteral("rlVenda");
    r->DefaultFont = talvex::nfe::danfce::FontePx(QStringLiteral("Arial"), 9);
    // A roll: 80 mm for the default 302 pixels at 96 per inch, one page as long as the receipt.
    r->Page.Paper = PaperSize::Custom;
    r->Page.PaperWidth = std::round(LarguraBobina / (96.0 / 25.4));
    r->Page.UnlimitedHeight = true;
    r->Page.PaperHeight = 297;
    r->Page.MarginLeft = MargemEsquerda;
    r->Page.MarginRight = MargemDireita;
    r->Page.MarginTop = MargemSuperior;
    r->Page.MarginBottom = MargemInferior;
    QString titulo = NomeDocumento();
    if (titulo.isEmpty())
        titulo = talvex::nfe::danfce::ChaveDigitos(ANFe) +
                 (ALayout == TLayout::Cancelamento ? QStringLiteral("-cancelado") : QString()) +
                 QStringLiteral("-nfe.xml");
    r->Title = titulo;
    talvex::nfe::danfce::Montagem m(*this, ANFe, *r);
    if (ALayout == TLayout::Cancelamento)
        m.Cancelamento();
    else
        m.Venda(AResumido || !ImprimeItens);
    return r;
}
