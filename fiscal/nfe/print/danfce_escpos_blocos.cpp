// The blocks of the ESC/POS receipts: issuer, title, items, totals, payments, consultation, consumer,
// identification, QR code, observations, tax estimate and footer.

#include "fiscal/nfe/print/danfce_escpos.h"

#include "components/ruve_pos_printer.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/print/danfce_escpos_interno.h"
#include "platform/xml/xml_util.h"

using namespace talvex::nfce;
using namespace talvex::nfce::escpos;

// Lays the issuer out either as one centred column over the full width or, when the printer can
// print side by side and the setting asks for it, as a logo region with the text next to it. FpNFe
// and FPosPrinter must be set before the call. The side-by-side form leaves the CEP out.
void TRUVeNFeDANFeESCPOS::MontarBlocoEmitente() {
    const TEmit& e = FpNFe->Emit;
    const TenderEmit& end = e.EnderEmit;
    const int n = ColunasUteis();
    const QString cnpj = documentoFormatado(e.CNPJCPF);
    const QString ie = esc(formatarIE(e.IE, end.UF));
    const QString fone = end.fone.trimmed().isEmpty() ? QString() : esc(formatarFone(end.fone.trimmed()));
    const QString fantasia = e.xFant.trimmed();
    // A blank trade name prints no line even when the option is on.
    const bool comFantasia = ImprimeNomeFantasia && !fantasia.isEmpty();
    const QString cep = formatarCEP(QString::number(end.CEP));
    QStringList& b = FPosPrinter->Buffer;

    if (!(PodeImprimirLateral() && ImprimeLogoLateral)) {
        b << QStringLiteral("</zera></ce>") + logo();
        if (comFantasia)
            linha(QStringLiteral("</ce><n>") + esc(fantasia) + QStringLiteral("</n>"));
        // The name is escaped before wrapping because the same string already carries the
        // receipt's own bold tags. Those tags count as columns in DividirEmLinhas, so such a line
        // can break early, not late.
        linha(QStringLiteral("</ce>") +
              DividirEmLinhas(QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(" <n>") +
                                  esc(e.xNome.trimmed()) + QStringLiteral("</n>"),
                              n));
        const QString endereco = end.xLgr.trimmed() + QStringLiteral(", ") + end.nro.trimmed() +
                                 QLatin1Char(' ') + end.xCpl.trimmed() + QLatin1Char(' ') +
                                 end.xBairro.trimmed() + QLatin1Char(' ') + end.xMun.trimmed() +
                                 QLatin1Char('-') + end.UF.trimmed() + QLatin1Char(' ') + cep;
        // No tags are inside this text, so it is wrapped first and escaped afterwards; whatever
        // escaping adds then takes nothing from the width.
        linha(QStringLiteral("</ce>") + esc(DividirEmLinhas(endereco, n)));
        const QString fn = QStringLiteral("</ce></fn>") + cond();
        if (fone.isEmpty())
            b << fn + QStringLiteral("I.E.: ") + ie;
        else
            b << fn + DividirEmLinhas(QStringLiteral("Fone:<n>") + fone + QStringLiteral("</n> I.E.:") + ie,
                                      n);
        return;
    }

    // Side by side: the logo in a region on the left, the issuer's text beside it.
    const int meia = n / 2;
    QString t;
    if (comFantasia)
        t = DividirEmLinhas(QStringLiteral("<n>") + esc(fantasia) + QStringLiteral(" </n>"), meia);
    t += DividirEmLinhas(QStringLiteral("<n>") + esc(e.xNome.trimmed()) + QStringLiteral("</n> CNPJ:") +
                             cnpj + QStringLiteral(" IE:") + ie,
                         meia) +
         QStringLiteral("\r\n");
    // Each part is escaped on its own here because the phone adds bold tags to the same string;
    // escaping the finished address would turn those tags into printed text.
    QString endereco = esc(end.xLgr.trimmed());
    if (!end.nro.trimmed().isEmpty())
        endereco += QStringLiteral(", ") + esc(end.nro.trimmed());
    endereco += QLatin1Char(' ');
    if (!end.xCpl.trimmed().isEmpty())
        endereco += esc(end.xCpl.trimmed()) + QLatin1Char(' ');
    if (!end.xBairro.trimmed().isEmpty())
        endereco += esc(end.xBairro.trimmed()) + QLatin1Char(' ');
    endereco += esc(end.xMun.trimmed()) + QLatin1Char('-') + esc(end.UF.trimmed()) + QLatin1Char(' ');
    if (!fone.isEmpty())
        endereco += QStringLiteral("<n>") + fone + QStringLiteral("</n>");
    t += DividirEmLinhas(endereco.trimmed(), meia);
    // The height comes from the wrapped text, so t must be complete by now. Both regions get the
    // same height, at least 250 even for a short text.
    const int h = qMax(FPosPrinter->CalcularAlturaTexto(contarLinhas(t)), 250);
    b << QStringLiteral("</zera><mp>") + FPosPrinter->ConfigurarRegiaoModoPagina(0, 0, h, 270);
    b << logo();
    // Starts at 270, exactly where the 270-wide logo region ends, so the two regions do not
    // overlap.
    b << FPosPrinter->ConfigurarRegiaoModoPagina(270, 0, h, 325);
    linha(t);
    // Closes the page mode opened before the logo; without it the blocks that follow would still
    // fall inside the region.
    b << QStringLiteral("</mp>");
}

void TRUVeNFeDANFeESCPOS::MontarBlocoTitulo() {
    linha(QStringLiteral("</ce><n>") +
          DividirEmLinhas(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"),
                          ColunasUteis()) +
          QStringLiteral("</n>"));
    // A visible filler selects the full-width form of the warnings and draws the bars around the
    // pending notice.
    FPosPrinter->Buffer << MontarAvisosEmissao(QLatin1Char('='));
}

// Builds the test-environment and contingency warnings, or an empty list when neither applies. A
// null AFiller means the text goes into a half-width region; another character selects the full
// width and pads the pending notice with it, '=' under the title and a blank in the closing part.
QStringList TRUVeNFeDANFeESCPOS::MontarAvisosEmissao(QChar AFiller) const {
    const int n = ColunasUteis();
    const bool comFiller = !AFiller.isNull();
    QStringList out;
    if (FpNFe->Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao)
        out << cond() + QStringLiteral("</ce><n>") +
                   DividirEmLinhas(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
                                   comFiller ? n : n / 2) +
                   QStringLiteral("</n>");
    // The warning depends on the protocol as well as on the emission type: a contingency receipt
    // printed again once the document holds a protocol no longer shows it.
    if (FpNFe->Ide.tpEmis != TRUVeTipoEmissao::teNormal && FpNFe->procNFe().nProt.trimmed().isEmpty()) {
        const QString aviso = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
        // These lines switch back to the normal font with </fn>, so they wrap at its column count
        // and not at ColunasUteis, which may be that of the condensed font.
        const int normal = FPosPrinter->ColunasFonteNormal;
        if (!comFiller)
            out << QStringLiteral("</ce></fn><n>") + DividirEmLinhas(aviso, normal / 2) +
                       QStringLiteral("</n>");
        else if (normal < 46)
            out << QStringLiteral("</ce></fn><n>") + DividirEmLinhas(aviso, normal) + QStringLiteral("</n>");
        else
            out << QStringLiteral("</ce></fn><n><e>") +
                       DividirEmLinhas(aviso, FPosPrinter->ColunasFonteExpandida()) +
                       QStringLiteral("</e></n>");
        // The text has 25 characters with its outer blanks, so 48 columns put 11 fillers on its
        // left and 12 on its right.
        if (comFiller)
            out << cond() + QStringLiteral("<n>") +
                       CentralizarCom(QStringLiteral(" Pendente de autorização "), n, AFiller) +
                       QStringLiteral("</n>");
        else
            out << cond() + QStringLiteral("</ce><n>Pendente de autorização</n>");
    }
    return out;
}

// Prints a heading and then, for each item, its one-line or two-line form, its adjustments and its
// separate additional information, in that order. Widths are computed on raw text and the result
// is escaped last, so escaping cannot shift the columns.
void TRUVeNFeDANFeESCPOS::MontarBlocoItens() {
    const int n = ColunasUteis();
    linha(QStringLiteral("</ae>") +
          DistribuirEspacos(QStringLiteral("#|Código|Descrição|Qtde|Un|Valor unit.|Valor total"), n));
    for (int i = 0; i < FpNFe->Det.Count(); ++i) {
        const TDetCollectionItem& det = *FpNFe->Det.Items(i);
        const TProd& p = det.Prod;
        const QString num = QStringLiteral("%1").arg(p.nItem, 3, 10, QLatin1Char('0'));
        const QString codigo = ManterCodigo(p.cEAN, p.cProd);
        const QString descricao = ManterXProd(p.xProd, det.infAdProd, p.xPed, p.nItemPed);
        const QString qtde = FormatarQuantidade(p.qCom.toDouble(), false);
        const QString unitario = FormatarValorUnitario(p.vUnCom);
        // This is the gross value of the item; discounts and additions appear only in the
        // adjustment lines below.
        const QString total = formatarValor(p.vProd);
        if (ImprimeEmUmaLinha()) {
            const QString inicio = num + QLatin1Char(' ') + codigo + QLatin1Char(' ');
            const QString fim = QLatin1Char(' ') + qtde + QLatin1Char(' ') + p.uCom + QStringLiteral(" X ") +
                                unitario + QLatin1Char(' ') + total;
            // The description may hold line breaks. Splitting yields at least one part even for an
            // empty text, so first() has something to return.
            const QStringList partes = normalizarLinhas({descricao});
            // The description gets what the fixed parts leave: with 64 columns, a start of 18 and
            // an end of 18, it has 28. A longer first part is cut there, while the parts after it
            // print in full on lines of their own, indented under the description.
            const int livre = n - larguraTexto(inicio) - larguraTexto(fim);
            linha(QStringLiteral("</ae>") + esc(inicio + AlinharEsquerda(partes.first(), livre) + fim));
            const QString recuo(larguraTexto(inicio), QLatin1Char(' '));
            for (qsizetype k = 1; k < partes.size(); ++k)
                linha(QStringLiteral("</ae>") + esc(recuo + partes[k]));
        } else {
            linha(QStringLiteral("</ae>") +
                  esc(num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + descricao));
            // Under 48 columns the fields float between two separators. From 48 on, quantity, unit
            // and price fill 15 + 1 + 6 + 3 + 13 = 38 columns, so they line up from item to item
            // and the total takes the rest: "1.234,50" in 48 columns gets 2 blanks before it.
            const QString x = n < 48 ? qtde + QLatin1Char('|') + p.uCom + QStringLiteral(" X ") + unitario +
                                           QLatin1Char('|') + total
                                     : AlinharEsquerda(qtde, 15) + QLatin1Char(' ') +
                                           AlinharEsquerda(p.uCom, 6) + QStringLiteral(" X ") +
                                           AlinharEsquerda(unitario, 13) + QLatin1Char('|') + total;
            linha(QStringLiteral("</ae>") + esc(DistribuirEspacos(x, n)));
        }
        if (ImprimeDescAcrescItem) {
            // The values are matched by position, so this list must follow the member order of
            // TDANFeValoresItem; most are of the same kind and a swap could compile unnoticed.
            const TDANFeValoresItem v{p.vProd,  p.vDesc,  det.Imposto.ICMS.vICMSDeson,
                                      p.vOutro, p.vFrete, p.vSeg};
            const Currency desconto = CalcularValorDescontoItem(v);
            // Insurance and other expenses share the "Acréscimo" line; freight has its own.
            const Currency outros = p.vSeg + p.vOutro;
            QStringList ajustes;
            if (desconto > Currency(0))
                ajustes << QStringLiteral("Desconto ") + AlinharDireita(formatarValorNegativo(desconto), 15);
            if (p.vFrete > Currency(0))
                ajustes << QStringLiteral("Frete ") + AlinharDireita(formatarValorPositivo(p.vFrete), 15);
            if (outros > Currency(0))
                ajustes << QStringLiteral("Acréscimo ") + AlinharDireita(formatarValorPositivo(outros), 15);
            // The net value goes on the last adjustment only, as a second field that lands at the
            // right margin. The lines before it have no separator and are just padded with blanks.
            // An item without adjustments prints no net line.
            if (!ajustes.isEmpty())
                ajustes.last() += QLatin1Char('|') + formatarValor(CalcularValorLiquidoItem(v));
            for (const QString& a : ajustes)
                linha(QStringLiteral("</ae>") + DistribuirEspacos(a, n));
        }
        if (ExibeInforAdicProduto == TinfAdcProd::infSeparadamente && !det.infAdProd.trimmed().isEmpty())
            linha(esc(det.infAdProd));
    }
}

// Prints the item count, the gross total, the adjustments and the amount to pay. With products of
// 100,00, a discount of 10,00 and freight of 5,00 it shows 100,00, -10,00, +5,00 and then the
// document's own vNF, which is read and not recomputed here.
void TRUVeNFeDANFeESCPOS::MontarBlocoTotais() {
    const int n = ColunasUteis();
    const TICMSTot& t = FpNFe->Total.ICMSTot;
    // Expanded characters are twice as wide, so a 48-column line holds 24 of them. Narrower
    // receipts keep the plain size and the whole width.
    const bool expandido = n >= 46;
    const int larguraExpandida = expandido ? n / 2 : n;
    // Decides which line is the highlighted one: without adjustments the gross total is what the
    // customer pays, otherwise "Valor a Pagar" takes that place. Relieved ICMS counts only if it
    // is shown as a discount, and the conditions must stay in step with the lines printed below.
    const bool ajustado = t.vDesc > Currency(0) ||
                          (t.vICMSDeson > Currency(0) && ExibeICMSDesoneradoComoDesconto) ||
                          t.vOutro + t.vFrete + t.vSeg > Currency(0);
    // The word sets these sums apart from the adjustment lines already printed under the items.
    const QString s = ImprimeDescAcrescItem ? QStringLiteral(" total") : QString();
    // The expanded tags are added after the blanks are distributed, so they take none of the
    // width.
    const auto emExpandido = [&](const QString& texto) {
        linha(QStringLiteral("</ae>") + (expandido ? QStringLiteral("<e>") : QString()) +
              DistribuirEspacos(texto, larguraExpandida) + (expandido ? QStringLiteral("</e>") : QString()));
    };
    linha(QStringLiteral("</ae>") +
          DistribuirEspacos(QStringLiteral("Qtde. total de itens|") +
                                QStringLiteral("%1").arg(FpNFe->Det.Count(), 3, 10, QLatin1Char('0')),
                            n));
    // Services are totalled apart from products in the document, hence the sum of both.
    const QString valorTotal =
        QStringLiteral("Valor total R$|") + formatarValor(t.vProd + FpNFe->Total.ISSQNtot.vServ);
    if (ajustado)
        linha(DistribuirEspacos(valorTotal, n));
    else
        emExpandido(valorTotal);
    const Currency desconto = CalcularValorDescontoTotal(t.vDesc, t.vICMSDeson);
    if (desconto > Currency(0))
        linha(DistribuirEspacos(
            QStringLiteral("Desconto") + s + QLatin1Char('|') + formatarValorNegativo(desconto), n));
    if (t.vOutro + t.vSeg > Currency(0))
        linha(DistribuirEspacos(QStringLiteral("Acréscimo") + s + QLatin1Char('|') +
                                    formatarValorPositivo(t.vOutro + t.vSeg),
                                n));
    if (t.vFrete > Currency(0))
        linha(DistribuirEspacos(
            QStringLiteral("Frete") + s + QLatin1Char('|') + formatarValorPositivo(t.vFrete), n));
    if (ajustado)
        emExpandido(QStringLiteral("Valor a Pagar R$|") + formatarValor(t.vNF));
}

void TRUVeNFeDANFeESCPOS::MontarBlocoPagamentos() {
    const int n = ColunasUteis();
    linha(DistribuirEspacos(QStringLiteral("FORMA DE PAGAMENTO | VALOR PAGO R$"), n));
    for (int i = 0; i < FpNFe->pag.Count(); ++i) {
        const TpagCollectionItem& p = *FpNFe->pag.Items(i);
        // Distributed before escaping, so the value stays at the right margin whatever escaping
        // does to the description.
        linha(esc(
            DistribuirEspacos(ManterDescricaoPagamentos(p) + QLatin1Char('|') + formatarValor(p.vPag), n)));
    }
    // The document's own change wins; vTroco is used only when the document has none above zero.
    // If both are zero no line is printed.
    const Currency troco = FpNFe->pag.vTroco > Currency(0) ? FpNFe->pag.vTroco : vTroco;
    if (troco > Currency(0))
        linha(DistribuirEspacos(QStringLiteral("Troco R$|") + formatarValor(troco), n));
}

void TRUVeNFeDANFeESCPOS::MontarBlocoConsultaChave() {
    const int n = ColunasUteis();
    // The address stored in the document comes first, so a document that carries one prints
    // without a NFe component. Only the fallback needs the component, and it throws when there is
    // none.
    QString url = FpNFe->infNFeSupl.urlChave.trimmed();
    if (url.isEmpty()) {
        TRUVeNFe* c = dynamic_cast<TRUVeNFe*>(RUVeNFe());
        if (!c)
            throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
        // The version is passed as an integer, 4.00 as 400. Rounding matters because a product
        // that lands just under the whole number would lose one if it were truncated.
        url = c->GetURLConsultaNFCe(FpNFe->Ide.cUF, FpNFe->Ide.tpAmb,
                                    int(std::lround(FpNFe->infNFe.Versao * 100)));
    }
    linha(QStringLiteral("</ce><n>Consulte pela Chave de Acesso em</n>"));
    linha(QStringLiteral("</ce>") + esc(DividirEmLinhas(url, n)));
    linha(QStringLiteral("</ce>") + DividirEmLinhas(chaveAcesso(), n));
}

// The stored QR text is preferred, so the receipt shows the code the document carries. Otherwise
// the component builds it from the document, and a missing component raises an exception.
QString TRUVeNFeDANFeESCPOS::ObterTextoQRCode() const {
    const QString qr = FpNFe->infNFeSupl.qrCode.trimmed();
    if (!qr.isEmpty())
        return qr;
    TRUVeNFe* c = dynamic_cast<TRUVeNFe*>(RUVeNFe());
    if (!c)
        throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
    return c->GetURLQRCode(*FpNFe);
}

void TRUVeNFeDANFeESCPOS::MontarBlocoFechamento() {
    // Fetched first because it can throw; at this point the block has added nothing to the buffer.
    const QString qr = ObterTextoQRCode();
    QStringList& b = FPosPrinter->Buffer;
    if (!(PodeImprimirLateral() && ImprimeQRCodeLateral)) {
        b << MontarBlocoConsumidor(false);
        b << MontarBlocoIdentificacao(false);
        b << MontarMensagensFiscais();
        b << MontarAvisosEmissao(QLatin1Char(' '));
        // The code goes without its protocol lines, since the identification block above already
        // deals with the protocol.
        b << MontarBlocoQRCode(qr, false);
        return;
    }
    linha(QStringLiteral(" "));
    // The empty first entry leaves a blank line at the top of the text region.
    QStringList texto{QString()};
    texto << MontarBlocoConsumidor(true) << MontarBlocoIdentificacao(true) << MontarMensagensFiscais()
          << MontarAvisosEmissao();
    // The blocks return entries that contain line breaks of their own. They are split into single
    // lines so that l.size() is the true line count for the height below.
    const QStringList l = normalizarLinhas(texto);
    const int q = FPosPrinter->CalcularAlturaQRCodeAlfaNumM(qr);
    // The region is as tall as the taller of the two, the text or the code, so neither is cut off.
    montarQRCodeLateral(qr, q, qMax(FPosPrinter->CalcularAlturaTexto(int(l.size())), q), l);
}

// ACentro only places the code and AAltura sizes both regions. With ACentro 200, x is (270 - 100)
// / 2 = 85 and the left region is 185 wide; from 540 on, x stays at 0. The text region begins at
// 270 in every case.
void TRUVeNFeDANFeESCPOS::montarQRCodeLateral(const QString& ADados, int ACentro, int AAltura,
                                              const QStringList& ALinhas) {
    // The QR code's region narrows from the left so that a code of height ACentro sits in the middle.
    const int x = qMax(0, 270 - ACentro / 2) / 2;
    QStringList& b = FPosPrinter->Buffer;
    b << QStringLiteral("<mp>") + FPosPrinter->ConfigurarRegiaoModoPagina(x, 0, AAltura, 270 - x);
    b << MontarBlocoQRCode(ADados, false);
    b << FPosPrinter->ConfigurarRegiaoModoPagina(270, 0, AAltura, 325);
    b << ALinhas;
    b << QStringLiteral("</mp>");
}

// A foreign identification takes precedence over CPF or CNPJ. With neither, one line says so and
// name and address are not printed.
QStringList TRUVeNFeDANFeESCPOS::MontarBlocoConsumidor(bool ALateral) const {
    const TDest& d = FpNFe->Dest;
    const int w = ALateral ? ColunasUteis() / 2 : ColunasUteis();
    const QString doc = d.CNPJCPF.trimmed();
    if (d.idEstrangeiro.trimmed().isEmpty() && doc.isEmpty())
        return {cond() + QStringLiteral("</ce>CONSUMIDOR NÃO IDENTIFICADO")};
    QString rotulo;
    if (!d.idEstrangeiro.trimmed().isEmpty())
        rotulo = QStringLiteral("CONSUMIDOR - Id. Estrangeiro ") + d.idEstrangeiro.trimmed();
    else if (doc.size() < 12)
        rotulo = QStringLiteral("CONSUMIDOR - CPF ") + formatarCPF(doc);
    else
        rotulo = QStringLiteral("CONSUMIDOR - CNPJ ") + formatarCNPJ(doc);
    QStringList out;
    out << cond() + QStringLiteral("</ce><n>") + esc(DividirEmLinhas(rotulo, w)) + QStringLiteral(" </n>");
    out << cond() + esc(DividirEmLinhas(d.xNome.trimmed(), w));
    const TEnderDest& e = d.EnderDest;
    // The number is printed only along with a street, while the other parts still print without
    // one.
    QString endereco = e.xLgr.trimmed();
    if (!endereco.isEmpty())
        endereco += QLatin1Char(' ') + e.nro.trimmed();
    endereco += QLatin1Char(' ') + e.xCpl.trimmed() + QLatin1Char(' ') + e.xBairro.trimmed() +
                QLatin1Char(' ') + e.xMun.trimmed() + QLatin1Char(' ') + e.UF.trimmed();
    // When the parts are all blank only separators remain; trimming removes them and no address
    // line is added.
    endereco = endereco.trimmed();
    if (!endereco.isEmpty())
        out << cond() + esc(DividirEmLinhas(endereco, w));
    return out;
}

// Number, series, issue date and authorisation data, either flowing across the receipt or with a
// break after each label for the half-width region.
QStringList TRUVeNFeDANFeESCPOS::MontarBlocoIdentificacao(bool ALateral) const {
    const TIde& ide = FpNFe->Ide;
    const TProcNFe& proc = FpNFe->procNFe();
    const int w = ALateral ? ColunasUteis() / 2 : ColunasUteis();
    const QString sep = ALateral ? QStringLiteral("\r\n") : QStringLiteral(" ");
    const QString protocolo = proc.nProt.trimmed();
    QString t = QStringLiteral("<n>NFC-e nº ") + formatarNumeroNFCe(ide.nNF, FormatarNumeroDocumento) +
                QStringLiteral(" Série ") + formatarSerie(ide.serie) + sep + formatarDataHora(ide.dEmi) +
                QStringLiteral("</n>");
    // The copy label appears only while there is no protocol.
    if (protocolo.isEmpty())
        t += sep + (ViaConsumidor ? QStringLiteral("Via Consumidor") : QStringLiteral("Via Empresa"));
    QStringList out{cond() + QStringLiteral("</ce>") + DividirEmLinhas(t, w)};
    // An offline document has no protocol until it is authorised later, so the heading is left out
    // for it. Other emission types print the heading in any case.
    if (!(ide.tpEmis == TRUVeTipoEmissao::teOffLine && protocolo.isEmpty())) {
        out << cond() + QStringLiteral("</ce>") +
                   DividirEmLinhas(QStringLiteral("<n>Protocolo de Autorização:</n>") + sep + esc(protocolo),
                                   w);
        if (proc.dhRecbto.isValid())
            out << cond() + QStringLiteral("</ce>") +
                       DividirEmLinhas(QStringLiteral("<n>Data de Autorização</n>") + sep +
                                           formatarDataHora(proc.dhRecbto),
                                       w);
    }
    // Returns to the normal font after the last line, whichever that is; the list holds at least
    // the number line, so last() is valid.
    out.last() += QStringLiteral("</fn>");
    return out;
}

QStringList TRUVeNFeDANFeESCPOS::MontarMensagensFiscais() const {
    QStringList out;
    QString fisco = FpNFe->InfAdic.infAdFisco;
    if (!fisco.trimmed().isEmpty()) {
        const QString q = CaractereQuebraDeLinha();
        // QString::replace with an empty search text matches at each position and would put a
        // break between all the characters, hence the test.
        if (!q.isEmpty())
            fisco.replace(q, QStringLiteral("\r\n"));
        out << cond() + esc(fisco);
    }
    if (!FpNFe->procNFe().xMsg.trimmed().isEmpty())
        out << cond() + esc(FpNFe->procNFe().xMsg);
    return out;
}

QStringList TRUVeNFeDANFeESCPOS::MontarBlocoQRCode(const QString& ADados, bool AComProtocolo) const {
    QStringList out;
    const TProcNFe& proc = FpNFe->procNFe();
    if (AComProtocolo) {
        out << QStringLiteral("</fn></linha_simples>");
        out << cond() + QStringLiteral("</ce>Consulta via leitor de QR Code");
    }
    // arg() fills in only the module width and the data is appended afterwards, so a '%' followed
    // by a digit in the QR address is not mistaken for a place marker.
    out << QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>%1"
                          "</qrcode_largura><qrcode>")
                   .arg(FPosPrinter->ConfigQRCode.LarguraModulo) +
               esc(ADados) + QStringLiteral("</qrcode>");
    if (AComProtocolo) {
        out << cond() + QStringLiteral("</ce>Protocolo de Autorização");
        out << cond() + QStringLiteral("</ce>") + esc(proc.nProt.trimmed()) + QLatin1Char(' ') +
                   formatarDataHora(proc.dhRecbto) + QStringLiteral("</fn>");
        out << QStringLiteral("</linha_simples>");
    }
    return out;
}

// Gathers the raw texts first and escapes them once at the end, so entries added to obs must not
// be escaped or carry tags. With nothing gathered the buffer stays untouched, alignment tag
// included.
void TRUVeNFeDANFeESCPOS::MontarBlocoObservacoes() {
    const int n = ColunasUteis();
    const QString q = CaractereQuebraDeLinha();
    // Takes its text by value, so the replacement changes a copy and not the document.
    const auto quebras = [&](QString t) {
        if (!q.isEmpty())
            t.replace(q, QStringLiteral("\r\n"));
        return t;
    };
    QStringList obs;
    if (ImprimeInfContr)
        for (int i = 0; i < FpNFe->InfAdic.obsCont.Count(); ++i) {
            const auto& o = *FpNFe->InfAdic.obsCont.Items(i);
            obs << quebras(o.xCampo + QStringLiteral(": ") + o.xTexto);
        }
    if (!FpNFe->InfAdic.infCpl.trimmed().isEmpty())
        obs << quebras(FpNFe->InfAdic.infCpl);
    const TEntrega& e = FpNFe->Entrega;
    // The street decides whether there is a delivery section at all; a name or city alone does not
    // print one.
    if (!e.xLgr.trimmed().isEmpty()) {
        obs << QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
        if (!e.xNome.trimmed().isEmpty())
            obs << DividirEmLinhas(e.xNome.trimmed(), n);
        const QString endereco = (e.xLgr.trimmed() + QLatin1Char(' ') + e.nro.trimmed() + QLatin1Char(' ') +
                                  e.xCpl.trimmed() + QLatin1Char(' ') + e.xBairro.trimmed() +
                                  QLatin1Char(' ') + e.xMun.trimmed() + QLatin1Char(' ') + e.UF.trimmed())
                                     .trimmed();
        if (!endereco.isEmpty())
            obs << DividirEmLinhas(endereco, n);
    }
    if (obs.isEmpty())
        return;
    FPosPrinter->Buffer << cond() + QStringLiteral("</ae>");
    for (const QString& o : obs)
        linha(esc(o));
}

// The split form needs amounts above zero: 3,20 federal, 5,00 state and 0,00 municipal give a
// total of 8,20. If their sum is zero, even the split setting falls back to the document's single
// total, and when that is zero too nothing is printed.
void TRUVeNFeDANFeESCPOS::MontarBlocoTributos() {
    if (ImprimeTributos == TDFeTributos::trbNenhum)
        return;
    const int n = ColunasUteis();
    const Currency soma = vTribFed + vTribEst + vTribMun;
    QString t;
    if (ImprimeTributos == TDFeTributos::trbSeparadamente && soma > Currency(0))
        t = QStringLiteral(
                "Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 Estadual R$ %3 "
                "Municipal R$ %4")
                .arg(formatarValor(soma), formatarValor(vTribFed), formatarValor(vTribEst),
                     formatarValor(vTribMun));
    else if (FpNFe->Total.ICMSTot.vTotTrib > Currency(0))
        t = QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1")
                .arg(formatarValor(FpNFe->Total.ICMSTot.vTotTrib));
    if (!t.isEmpty())
        linha(DividirEmLinhas(t, n));
}

// Must come last, as it ends by cutting the paper or feeding it past the cutter; anything added
// later would land on the next piece.
void TRUVeNFeDANFeESCPOS::MontarRodape() {
    const int n = ColunasUteis();
    if (!Sistema.trimmed().isEmpty())
        linha(QStringLiteral("</ce>") + esc(DividirEmLinhas(Sistema, n)));
    if (!Site.trimmed().isEmpty())
        linha(QStringLiteral("</ce>") + esc(DividirEmLinhas(Site, n)));
    FPosPrinter->Buffer << (FPosPrinter->CortaPapel ? QStringLiteral("</corte>")
                                                    : QStringLiteral("</pular_linhas>"));
}
