/*
 * Prints the receipt of a CF-e, full, summarised or of a cancellation, on an ESC/POS printer. Each
 * section appends tagged lines to the buffer of the associated printer; imprimir wraps the
 * composition, activating the printer before it and sending the buffer after it.
 * GerarImpressaoFiscalMFe runs the same sections but returns plain text and prints nothing. The
 * sections take the sale from CFe() and the cancellation from CFeCanc(), so these must be set
 * first. Text from the document goes through esc before it joins the tags, and several sections
 * depend on qrCodeLateral giving the same answer throughout one receipt.
 */
#include "fiscal/sat/print/extrato_escpos.h"

#include "components/ruve_pos_printer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/print/danfce_texto.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat_exceptions.h"

#include <cmath>

using namespace talvex::sat;
using namespace talvex::sat::extrato;

namespace {

// Outside text made safe to put among the receipt's tags.
QString esc(const QString& t) {
    return TRUVePosPrinter::EscaparTags(t);
}

// The passage must be given in the form it has in the text, so a name that was escaped there is
// escaped here as well.
QString negrito(const QString& texto, const QString& trecho) {
    return TRUVeDFeReport::EnvolverTextoComTag(texto, trecho, QStringLiteral("<n>"));
}

// The text a person reads: each tag dropped, an escaped "<" given back.
QString semTags(const QString& t) {
    // The escape itself looks like a tag, so it has to be tested before the general rule, which
    // would drop it. Only the tags go; what stands between an opening and a closing one stays.
    static const QString menor = QStringLiteral("</lt>");
    QString out;
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] != QLatin1Char('<')) {
            out += t[i++];
            continue;
        }
        if (t.mid(i, menor.size()).compare(menor, Qt::CaseInsensitive) == 0) {
            out += QLatin1Char('<');
            i += menor.size();
            continue;
        }
        const qsizetype fim = t.indexOf(QLatin1Char('>'), i);
        // A "<" that is never closed is no tag: the rest of the text is kept as it is.
        if (fim < 0) {
            out += t.mid(i);
            break;
        }
        i = fim + 1;
    }
    return out;
}

// A caption and its value across the width; on narrow paper the caption gives way, never the value.
QString rotuloValor(const QString& rotulo, const QString& valor, int largura, bool negritoValor = false) {
    // With 20 columns and a value of 8 characters, the caption keeps at most 11, leaving one
    // column between them. A value as wide as the paper leaves no caption.
    const QString r = rotulo.left(qMax(0, largura - int(valor.size()) - 1));
    const QString l = DistribuirEspacos(r + QLatin1Char('|') + valor, largura);
    // The bold is put in after the spaces are distributed, so its tags take no part in the width.
    // If the line does not end in the value, it is returned without bold.
    if (!negritoValor || !l.endsWith(valor))
        return l;
    return l.left(l.size() - valor.size()) + QStringLiteral("<n>") + valor + QStringLiteral("</n>");
}

const QString kTagsQRCode =
    QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>");

} // namespace

TRUVeSATExtratoESCPOS::TRUVeSATExtratoESCPOS() = default;

TRUVeSATExtratoESCPOS::~TRUVeSATExtratoESCPOS() = default;

// Everything below uses FPosPrinter without testing it, so each public way in has to pass here
// first.
void TRUVeSATExtratoESCPOS::verificarImpressora() const {
    if (!FPosPrinter)
        throw ERUVeSATErro(QStringLiteral("Componente PosPrinter não associado"));
}

// The printer lists what it cannot do, so a tag missing from that list counts as supported.
bool TRUVeSATExtratoESCPOS::suporta(const QString& ATag) const {
    for (const QString& t : FPosPrinter->TagsNaoSuportadas())
        if (t.compare(ATag, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool TRUVeSATExtratoESCPOS::logoLateral() const {
    return ImprimeLogoLateral && !FPosPrinter->ConfigLogo.IgnorarLogo && suporta(QStringLiteral("<mp>"));
}

// Decides where the consumer, the serial number and the tax legend are printed. When true, the
// sections leave them out of their usual places and the footer puts them in the block beside the
// QR code. It is false whenever ImprimeQRCode is off, which brings them back to those places.
bool TRUVeSATExtratoESCPOS::qrCodeLateral() const {
    return ImprimeQRCode && ImprimeQRCodeLateral && suporta(QStringLiteral("<mp>"));
}

void TRUVeSATExtratoESCPOS::linha(const QString& ATexto) {
    FPosPrinter->Buffer << ATexto;
}

// Composes and prints; a failure on the way removes the lines this receipt added.
void TRUVeSATExtratoESCPOS::imprimir(const std::function<void()>& ACompor) {
    verificarImpressora();
    // Lines that were already waiting in the buffer are not this receipt's and must survive a
    // failure.
    const qsizetype antes = FPosPrinter->Buffer.size();
    try {
        FPosPrinter->Ativar();
        ACompor();
        FPosPrinter->Imprimir(QString(), false, true, true, NumCopias());
    } catch (...) {
        // Removes from the end down to the earlier size. The pointer is tested again because the
        // failure may be that there is no printer any more.
        if (FPosPrinter)
            while (FPosPrinter->Buffer.size() > antes)
                FPosPrinter->Buffer.removeLast();
        throw;
    }
}

// The order of the calls is the order on paper. The summary differs by leaving out the items and,
// in the taxpayer's notes, the legend about item taxes.
void TRUVeSATExtratoESCPOS::compor(bool AResumido) {
    GerarCabecalho(false);
    if (!AResumido)
        GerarItens();
    GerarTotais(false);
    GerarPagamentos();
    GerarObsFisco();
    GerarDadosEntrega();
    GerarObsContribuinte(AResumido);
    GerarRodape(false);
    GerarFechamento();
}

void TRUVeSATExtratoESCPOS::ImprimirExtrato(TCFe* ACFe) {
    // The base class call comes first, since the sections composed next read the sale through
    // CFe().
    TRUVeSATExtratoClass::ImprimirExtrato(ACFe);
    imprimir([this] { compor(false); });
}

void TRUVeSATExtratoESCPOS::ImprimirExtratoResumido(TCFe* ACFe) {
    TRUVeSATExtratoClass::ImprimirExtratoResumido(ACFe);
    imprimir([this] { compor(true); });
}

void TRUVeSATExtratoESCPOS::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
    TRUVeSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
    // The header, total and footer describe the cancelled sale; the cancellation document's own
    // data follow. Items and payments are not repeated.
    imprimir([this] {
        GerarCabecalho(true);
        GerarTotais(true);
        GerarRodape(true);
        GerarDadosCancelamento();
        GerarFechamento();
    });
}

namespace {
[[noreturn]] void semStream() {
    throw ERUVeSATErro(QStringLiteral("Este componente de impressão não da suporte a impressão em Stream"));
}
} // namespace

// The stream forms exist to satisfy the base interface; this printer works from its buffer, so
// they always raise.
void TRUVeSATExtratoESCPOS::ImprimirExtrato(QIODevice*, TCFe*) {
    semStream();
}

void TRUVeSATExtratoESCPOS::ImprimirExtratoResumido(QIODevice*, TCFe*) {
    semStream();
}

void TRUVeSATExtratoESCPOS::ImprimirExtratoCancelamento(QIODevice*, TCFe*, TCFeCanc*) {
    semStream();
}

// Borrows the printer's buffer to compose and takes only the lines added after `antes`. The
// printer is neither activated nor told to print.
QString TRUVeSATExtratoESCPOS::GerarImpressaoFiscalMFe(TCFe* ACFe) {
    SetDadosSATExtrato(ACFe, TRUVeSATExtratoLayOut::lCompleto);
    if (!CFe() || CFe()->infCFe.ID.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    verificarImpressora();
    const bool qr = ImprimeQRCode;
    const qsizetype antes = FPosPrinter->Buffer.size();
    // Puts the option and the buffer back on return and on an exception alike. The returned text
    // is built before this destructor runs, so emptying the buffer does not touch it.
    struct Restaurar {
        TRUVeSATExtratoESCPOS& e;
        bool qr;
        qsizetype antes;
        ~Restaurar() {
            e.ImprimeQRCode = qr;
            if (e.FPosPrinter)
                while (e.FPosPrinter->Buffer.size() > antes)
                    e.FPosPrinter->Buffer.removeLast();
        }
    } restaurar{*this, qr, antes};
    // Dropping the tags would leave the QR code's content as text, so the code is switched off.
    // This also makes qrCodeLateral false, and the consumer and serial number come out in their
    // own lines.
    ImprimeQRCode = false;
    compor(false);
    return semTags(FPosPrinter->Buffer.mid(antes).join(QLatin1Char('\n')));
}

// --- sections ---

void TRUVeSATExtratoESCPOS::GerarCabecalho(bool ACancelamento) {
    const TCFe& c = *CFe();
    const auto& e = c.Emit.EnderEmit;
    const int cond = FPosPrinter->ColunasFonteCondensada();
    const bool homologacao = c.ide.tpAmb == TRUVeTipoAmbiente::taHomologacao;

    // Built from raw fields and escaped once, as a whole, where it is printed. "Rua A", "10" and
    // "Centro" give "Rua A, 10 Centro " before the city; empty parts leave no separator behind.
    QString endereco = e.xLgr.trimmed();
    if (!e.nro.trimmed().isEmpty())
        endereco += QStringLiteral(", ") + e.nro.trimmed();
    endereco += QLatin1Char(' ');
    if (!e.xCpl.trimmed().isEmpty())
        endereco += e.xCpl.trimmed() + QLatin1Char(' ');
    if (!e.xBairro.trimmed().isEmpty())
        endereco += e.xBairro.trimmed() + QLatin1Char(' ');
    // The sender has only the state's numeric code, taken from the identification group, hence the
    // conversion; the delivery address carries its UF as text.
    endereco += e.xMun.trimmed() + QLatin1Char('-') + RUVeDFeConversao::CodigoParaUF(c.ide.cUF) +
                QLatin1Char(' ') + CEP(e.CEP);

    if (logoLateral()) {
        const QString fantasia = c.Emit.xFant.trimmed();
        QString bloco = fantasia.isEmpty() ? QString() : esc(c.Emit.xFant) + QLatin1Char('\n');
        bloco += esc(c.Emit.xNome) + QLatin1Char('\n') + esc(endereco);
        // The block gets half of the paper less two columns: 64 condensed columns give 30.
        bloco = DividirEmLinhas(bloco, cond / 2 - 2);
        bloco = negrito(bloco, esc(fantasia.isEmpty() ? c.Emit.xNome : c.Emit.xFant));
        const int n = int(bloco.count(QLatin1Char('\n'))) + 1;
        // Both regions, the logo's and the text's, use this one height, so the longer text sets it
        // but never below 230.
        const int altura = qMax(FPosPrinter->CalcularAlturaTexto(n), 230);
        // Moves the logo down by one line feed for each line of text after the first: 5 lines give
        // 4.
        const QString avanco =
            AjusteDeAlturaLogoLateral && n > 1 ? QString(n - 1, QLatin1Char('\n')) : QString();
        // Page mode is opened in this line and closed at the end of the next one. The logo's
        // region starts at 0 and is 290 wide; the text's starts at 290.
        linha(QStringLiteral("</zera><mp>") + FPosPrinter->ConfigurarRegiaoModoPagina(0, 0, altura, 290) +
              avanco + QStringLiteral("</logo>"));
        linha(FPosPrinter->ConfigurarRegiaoModoPagina(290, 0, altura, 325) + QStringLiteral("</ae><c>") +
              bloco + QStringLiteral("</mp>"));
    } else {
        linha(QStringLiteral("</zera></ce></logo>"));
        linha(QStringLiteral("<n>") + esc(c.Emit.xFant) + QStringLiteral("</n>"));
        linha(QStringLiteral("<c>") + esc(c.Emit.xNome));
        linha(DividirEmLinhas(esc(endereco), cond));
    }

    QString cnpj = QStringLiteral("</ce><c>CNPJ:") + Documento(c.Emit.CNPJ) + QStringLiteral(" IE:") +
                   esc(c.Emit.IE.trimmed());
    // A municipal registration of "0" counts as not informed.
    if (!c.Emit.IM.trimmed().isEmpty() && c.Emit.IM.trimmed() != QStringLiteral("0"))
        cnpj += QStringLiteral(" IM:") + esc(c.Emit.IM.trimmed());
    linha(cnpj);

    // The number printed on a cancellation is that of the cancellation document, although the rest
    // of the header comes from the sale.
    const int numero = ACancelamento ? CFeCanc()->ide.nCFe : c.ide.nCFe;
    linha(QStringLiteral("</ce><c><n>EXTRATO No. <e>") + NumeroExtrato(numero, homologacao) +
          QStringLiteral("</e> do CUPOM FISCAL ELETRÔNICO - SAT</n>"));
    if (ACancelamento) {
        linha(QStringLiteral("</ce></fn><n>CANCELAMENTO</n>"));
        linha(QStringLiteral("<c><n>DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO</n>"));
    }
    if (homologacao) {
        const QString setas(FPosPrinter->ColunasFonteNormal, QLatin1Char('>'));
        FPosPrinter->Buffer << QStringLiteral("</ce></fn>") << QStringLiteral(" ") + TextoTeste
                            << QStringLiteral(" ") << setas << setas << setas << QStringLiteral(" ");
    }
    if (qrCodeLateral())
        return; // the consumer prints beside the QR code

    bool impresso = false;
    const QString doc = c.Dest.CNPJCPF.trimmed();
    // With the option on, a sale without a document still prints the line, showing
    // NaoIdentificado.
    if (ImprimeCPFNaoInformado || !doc.isEmpty()) {
        linha(QStringLiteral("</ae><c></linha_simples>"));
        linha(QStringLiteral("CPF/CNPJ do Consumidor: ") +
              (doc.isEmpty() ? NaoIdentificado : esc(Documento(doc))));
        impresso = true;
    }
    if (!c.Dest.xNome.trimmed().isEmpty()) {
        linha(QStringLiteral("Razão Social/Nome: ") + esc(c.Dest.xNome));
        impresso = true;
    }
    // On a cancellation no closing rule is added after the consumer.
    if (impresso && !ACancelamento)
        linha(QStringLiteral("</linha_simples>"));
}

void TRUVeSATExtratoESCPOS::GerarItens() {
    const TCFe& c = *CFe();
    const int cond = FPosPrinter->ColunasFonteCondensada();
    linha(QStringLiteral("</ae><c>") +
          DistribuirEspacos(QStringLiteral("#|COD|DESC|QTD|UN|VL UN R$|(VL TR R$)*|VL ITEM R$"), cond));
    linha(QStringLiteral("</linha_simples>"));
    const auto justificado = [&](const QString& r, const QString& v) {
        return QStringLiteral("</ae><c>") + rotuloValor(r, v, cond);
    };

    for (int i = 0; i < c.Det.Count(); ++i) {
        const TDetCollectionItem& d = *c.Det[i];
        const TProd& p = d.Prod;
        const QString numero = NumeroItem(d.nItem);
        const QString codigo =
            esc(ImprimeCodigoEan && !p.cEAN.trimmed().isEmpty() ? p.cEAN.trimmed() : p.cProd.trimmed());
        const QString descricao = esc(p.xProd.trimmed());
        const QString unidade = esc(p.uCom.trimmed());
        const QString unitario = ValorUnitario(*this, p.vUnCom, p.EhCombustivel);
        // Without a tax amount a single blank remains, so the unit price and the item's value
        // never touch.
        const QString tributo =
            d.Imposto.vItem12741 > Currency(0)
                ? QStringLiteral(" (") + Valor(d.Imposto.vItem12741) + QStringLiteral(") ")
                : QStringLiteral(" ");
        const QString valor = Valor(p.vProd);
        double inteira = 0;
        // Whole quantities lose their decimals: 2.0 prints as "2", while 1.5 goes through the
        // configured mask.
        const QString quantidade = std::modf(p.qCom, &inteira) != 0
                                       ? DFeFormatarMascara(p.qCom, CasasDecimais().MaskqCom)
                                       : QString::number(qint64(p.qCom));
        if (ImprimeEmUmaLinha) {
            QString l = numero + QLatin1Char(' ') + codigo + QStringLiteral(" [DesProd] ") + quantidade +
                        QLatin1Char(' ') + unidade + QStringLiteral(" X ") + unitario + tributo + valor;
            // The 9 is the length of the "[DesProd]" mark, which the description replaces. With 64
            // columns and a line of 50, mark included, the description gets 23, and 50 - 9 + 23 is
            // 64 again.
            const int espaco = qMax(0, cond - int(l.size()) + 9);
            l.replace(QStringLiteral("[DesProd]"), AlinharEsquerda(descricao, espaco));
            linha(QStringLiteral("</ae><c>") + l);
        } else {
            linha(QStringLiteral("</ae><c>") + numero + QLatin1Char(' ') + codigo + QLatin1Char(' ') +
                  descricao);
            // Under 48 columns the parts are only spread apart. From 48 on, quantity, unit and
            // price get fixed widths of 15, 6 and 13, so they line up from one item to the next.
            const QString segunda =
                cond < 48 ? quantidade + QLatin1Char('|') + unidade + QStringLiteral(" X ") + unitario +
                                QLatin1Char('|') + tributo + valor
                          : AlinharEsquerda(quantidade, 15) + QLatin1Char(' ') + AlinharEsquerda(unidade, 6) +
                                QStringLiteral(" X ") + AlinharEsquerda(unitario, 13) + QLatin1Char('|') +
                                tributo + valor;
            linha(QStringLiteral("</ae><c>") + DistribuirEspacos(segunda, cond));
        }

        bool extra = false;
        if (ImprimeDescAcrescItem) {
            // The captions are UTF-8 literals, hence fromUtf8 below; `desconto` picks the format
            // of the amount. Amounts of zero print nothing.
            const struct {
                const char* rotulo;
                Currency valor;
                bool desconto;
            } ajustes[] = {{"desconto sobre item", p.vDesc, true},
                           {"acréscimo sobre item", p.vOutro, false},
                           {"rateio de desconto sobre subtotal", p.vRatDesc, true},
                           {"rateio de acréscimo sobre subtotal", p.vRatAcr, false}};
            for (const auto& a : ajustes)
                if (a.valor > Currency(0)) {
                    linha(justificado(QString::fromUtf8(a.rotulo),
                                      a.desconto ? ValorDesconto(a.valor) : ValorAcrescimo(a.valor)));
                    extra = true;
                }
        }
        if (d.Imposto.ISSQN.vDeducISSQN > Currency(0)) {
            linha(justificado(QStringLiteral("dedução para ISSQN"),
                              ValorDesconto(d.Imposto.ISSQN.vDeducISSQN)));
            linha(justificado(QStringLiteral("base de cálculo ISSQN"), Valor(d.Imposto.ISSQN.vBC)));
            extra = true;
        }
        // A blank line sets apart an item that had adjustment lines, except after the last one,
        // where the totals follow.
        if (extra && i < c.Det.Count() - 1)
            linha(QStringLiteral(" "));
    }
}

void TRUVeSATExtratoESCPOS::GerarTotais(bool ACancelamento) {
    const TCFe& c = *CFe();
    if (ACancelamento) {
        linha(QStringLiteral("</ae></fn><n>TOTAL R$</n> ") + Valor(c.Total.vCFe));
        return;
    }
    const int cond = FPosPrinter->ColunasFonteCondensada();
    // A net figure, negative when discounts prevail: a vOutro of 2 and a vDesc of 5 give -3. Equal
    // amounts cancel out and the line is not printed.
    const Currency ajuste = c.Total.ICMSTot.vOutro - c.Total.ICMSTot.vDesc;
    const Currency desconto = c.Total.DescAcrEntr.vDescSubtot, acrescimo = c.Total.DescAcrEntr.vAcresSubtot;
    linha(QStringLiteral("</ae><c> "));
    // The gross total is shown only when something stands between it and the final total.
    if (ajuste != Currency(0) || desconto != Currency(0) || acrescimo != Currency(0))
        linha(rotuloValor(QStringLiteral("Total Bruto de Itens"), Valor(c.Total.ICMSTot.vProd), cond));
    if (ajuste != Currency(0))
        linha(rotuloValor(QStringLiteral("Total de descontos/acréscimos sobre item"), ValorComSinal(ajuste),
                          cond));
    if (desconto > Currency(0))
        linha(rotuloValor(QStringLiteral("Desconto sobre subtotal"), ValorDesconto(desconto), cond));
    if (acrescimo > Currency(0))
        linha(rotuloValor(QStringLiteral("Acréscimo sobre subtotal"), ValorAcrescimo(acrescimo), cond));
    // The total is laid out for the expanded font, which has its own column count; the font's tags
    // go around the finished line and do not affect its width.
    linha(QStringLiteral("</ae></fn><e>") +
          rotuloValor(QStringLiteral("TOTAL R$"), Valor(c.Total.vCFe), FPosPrinter->ColunasFonteExpandida()) +
          QStringLiteral("</e>"));
}

void TRUVeSATExtratoESCPOS::GerarPagamentos() {
    const TCFe& c = *CFe();
    // The payments are printed in the normal font, so their lines are measured by its columns and
    // not by the condensed ones.
    const int normal = FPosPrinter->ColunasFonteNormal;
    linha(QStringLiteral("</ae></fn> "));
    for (int i = 0; i < c.Pagto.Count(); ++i)
        linha(rotuloValor(DescricaoPagamento(c.Pagto[i]->cMP), Valor(c.Pagto[i]->vMP), normal));
    if (c.Pagto.vTroco > Currency(0))
        linha(rotuloValor(QStringLiteral("Troco R$"), Valor(c.Pagto.vTroco), normal));
}

void TRUVeSATExtratoESCPOS::GerarObsFisco() {
    const QStringList obs = ObservacoesFisco(*CFe());
    if (obs.isEmpty())
        return;
    linha(QStringLiteral("</ae><c> "));
    for (const QString& o : obs)
        linha(esc(o));
}

void TRUVeSATExtratoESCPOS::GerarDadosEntrega() {
    const TCFe& c = *CFe();
    // No lines are added, not even the blank one, when the sale has no delivery data.
    if (!TemEntrega(c))
        return;
    const TEntrega& e = c.Entrega;
    const QString rotulo = QStringLiteral("ENDEREÇO DE ENTREGA:");
    QString t = e.xLgr.trimmed() + QLatin1Char(' ');
    if (!e.nro.trimmed().isEmpty())
        t += QStringLiteral(", ") + e.nro.trimmed();
    t += QLatin1Char(' ');
    if (!e.xCpl.trimmed().isEmpty())
        t += e.xCpl.trimmed() + QLatin1Char(' ');
    if (!e.xBairro.trimmed().isEmpty())
        t += e.xBairro.trimmed() + QLatin1Char(' ');
    t += e.xMun.trimmed() + QLatin1Char('-') + e.UF;
    // The caption is joined before the text is divided, so the first line allows for its width. It
    // is made bold only afterwards.
    const QString texto =
        DividirEmLinhas(rotulo + QLatin1Char(' ') + esc(t), FPosPrinter->ColunasFonteCondensada());
    linha(QStringLiteral("</ae><c> "));
    linha(negrito(texto, rotulo));
}

void TRUVeSATExtratoESCPOS::GerarObsContribuinte(bool AResumido) {
    const TCFe& c = *CFe();
    const QString infCpl = c.InfAdic.infCpl.trimmed();
    // The tax notice needs both the option and an amount above zero. When it and the free text are
    // missing, the whole section is skipped, title included.
    const bool lei = ImprimeMsgOlhoNoImposto && c.Total.vCFeLei12741 > Currency(0);
    if (infCpl.isEmpty() && !lei)
        return;
    const int cond = FPosPrinter->ColunasFonteCondensada();
    linha(QStringLiteral("</ae></fn> "));
    linha(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"));
    // A ";" in the taxpayer's text is a line break: "A;B" prints on two lines.
    if (!infCpl.isEmpty())
        linha(QStringLiteral("<c>") +
              DividirEmLinhas(esc(infCpl).replace(QLatin1Char(';'), QLatin1Char('\n')), cond));
    // This legend explains the tax column of the items, so the summary, which has none, goes
    // without it. With the QR code at the side, the footer places the legend in the block.
    if (!AResumido && !qrCodeLateral())
        linha(QStringLiteral("<c>") + TributosItem);
    if (lei) {
        linha(QStringLiteral("<c>") +
              rotuloValor(QStringLiteral("Valor aproximado dos tributos deste cupom R$"),
                          Valor(c.Total.vCFeLei12741), cond, true));
        linha(QStringLiteral("(conforme Lei Fed. 12.741/2012)"));
    }
}

void TRUVeSATExtratoESCPOS::linhasChave(const QString& AChave, bool AUmaLinhaPelaLargura) {
    const bool subsetC = suporta(QStringLiteral("<code128c>"));
    const QString tag = subsetC ? QStringLiteral("code128c") : QStringLiteral("code128");
    // rSim forces one barcode. rAuto asks for subset C and, if the caller wants the width tested,
    // for two spare columns: a key of 44 fits on 48 columns (46 are enough) but not on 42 (40 are
    // too few).
    const bool uma = ImprimeChaveEmUmaLinha == TAutoSimNao::rSim ||
                     (ImprimeChaveEmUmaLinha == TAutoSimNao::rAuto && subsetC &&
                      (!AUmaLinhaPelaLargura || FPosPrinter->ColunasFonteNormal - 2 >= AChave.size()));
    const auto barra = [&](const QString& d) {
        return QLatin1Char('<') + tag + QLatin1Char('>') + esc(d) + QStringLiteral("</") + tag +
               QLatin1Char('>');
    };
    if (uma) {
        linha(barra(AChave));
    } else {
        // Subset C encodes digits in pairs, so the two halves of 22 keep an even count.
        linha(barra(AChave.left(22)));
        linha(barra(AChave.mid(22, 22)));
    }
}

// The QR code, with the block beside it when the printer has page mode and the option asks for it.
void TRUVeSATExtratoESCPOS::qrCode(const QString& AConteudo, const QString& ABloco, bool AComMensagem) {
    const QString tags = kTagsQRCode + esc(AConteudo) + QStringLiteral("</qrcode>");
    if (qrCodeLateral()) {
        QString bloco = DividirEmLinhas(ABloco, FPosPrinter->ColunasFonteCondensada() / 2 - 2);
        // These captions are searched for in the block, so they must stay equal to the ones
        // GerarRodape and GerarDadosCancelamento write.
        bloco = negrito(negrito(bloco, QStringLiteral("Consumidor:")), QStringLiteral("No.Série do SAT:"));
        const int n = int(bloco.count(QLatin1Char('\n'))) + 1;
        // Measured on the content itself, without the escapes, as it is the content that becomes
        // the code.
        const int q = FPosPrinter->CalcularAlturaQRCodeAlfaNumM(AConteudo);
        const int altura = qMax(FPosPrinter->CalcularAlturaTexto(n), q);
        // Centres the code in the 290 on the left: a q of 300 leaves 290 - 150 = 140, so 70 goes
        // before it and the region is 220 wide. From 580 on the margin is 0.
        const int esquerda = qMax(0, 290 - q / 2) / 2;
        linha(QStringLiteral("<mp>") +
              FPosPrinter->ConfigurarRegiaoModoPagina(esquerda, 0, altura, 290 - esquerda) + tags);
        linha(FPosPrinter->ConfigurarRegiaoModoPagina(290, 0, altura, 325) + QStringLiteral("</ce><c>") +
              bloco + QStringLiteral("</mp>"));
        return;
    }
    linha(tags);
    // Only reached without the side block, to which GerarRodape has already added the message.
    if (AComMensagem && !MsgAppQRCode.isEmpty())
        linha(QStringLiteral("</ce><c>") +
              DividirEmLinhas(esc(MsgAppQRCode), FPosPrinter->ColunasFonteCondensada()));
}

void TRUVeSATExtratoESCPOS::GerarRodape(bool ACancelamento) {
    const TCFe& c = *CFe();
    const int cond = FPosPrinter->ColunasFonteCondensada();
    const QString serie = SerieSAT(c.ide.nserieSAT);
    const QString data = DataHoraEmissao(c.ide.dEmi(), c.ide.hEmi());
    // With the side block, the serial number and date are printed there, and only a blank line is
    // left here.
    if (qrCodeLateral()) {
        linha(QStringLiteral(" "));
    } else {
        if (!ACancelamento)
            linha(QStringLiteral("</fn></linha_simples>"));
        linha(QStringLiteral("</ce></fn>SAT No. <n>") + serie + QStringLiteral("</n>"));
        linha(data);
    }

    const QString chave = c.infCFe.ID;
    QString texto = ChaveAgrupada(chave);
    // Falls back in steps: the grouped key, the bare key, then two halves of 22. On 40 columns a
    // key of 44 takes the last.
    if (texto.size() > cond)
        texto = chave;
    if (texto.size() > cond) {
        linha(esc(chave.left(22)));
        linha(esc(chave.mid(22, 22)));
    } else {
        linha(QStringLiteral("</ce><c>") + esc(texto));
    }
    linhasChave(chave, true);

    if (!ImprimeQRCode)
        return;
    const QString conteudo = CalcularConteudoQRCode(chave, c.ide.Emissao(), c.Total.vCFe.toDouble(),
                                                    c.Dest.CNPJCPF, c.ide.assinaturaQRCODE);
    QString bloco;
    if (qrCodeLateral()) {
        const QString doc = c.Dest.CNPJCPF.trimmed();
        QString nome = c.Dest.xNome.trimmed();
        // The placeholder stands in only when name and document are both missing and the option
        // asks for it.
        if (nome.isEmpty() && doc.isEmpty() && ImprimeCPFNaoInformado)
            nome = QStringLiteral("NÃO IDENTIFICADO");
        if (!doc.isEmpty() || !nome.isEmpty())
            bloco += QStringLiteral("Consumidor: ") + esc(Documento(doc)) +
                     (!doc.isEmpty() && !nome.isEmpty() ? QStringLiteral(" - ") : QString()) + esc(nome) +
                     QLatin1Char('\n');
        bloco += QStringLiteral("No.Série do SAT:") + serie + QLatin1Char('\n') + data + QLatin1Char('\n');
        if (!MsgAppQRCode.isEmpty())
            bloco += QLatin1Char('\n') + esc(MsgAppQRCode) + QLatin1Char('\n');
        if (!ACancelamento && ImprimeMsgOlhoNoImposto)
            bloco += QLatin1Char('\n') + TributosItem;
    }
    // On a cancellation the message is held back here, because GerarDadosCancelamento prints a
    // second QR code and asks for it there.
    qrCode(conteudo, bloco, !ACancelamento);
}

void TRUVeSATExtratoESCPOS::GerarDadosCancelamento() {
    const TCFeCanc& k = *CFeCanc();
    const int cond = FPosPrinter->ColunasFonteCondensada();
    const QString serie = SerieSAT(k.ide.nserieSAT);
    const QString data = DataHoraEmissao(k.ide.dEmi(), k.ide.hEmi());
    linha(QStringLiteral("</fn></linha_simples>"));
    linha(QStringLiteral("</ce><n>DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO</n>"));
    if (!qrCodeLateral()) {
        linha(QStringLiteral("SAT No. <n>") + serie + QStringLiteral("</n>"));
        linha(data);
    }
    const QString chave = k.infCFe.ID;
    QString texto = ChaveAgrupada(chave);
    if (texto.size() > cond)
        texto = chave;
    linha(QStringLiteral("<c>") + esc(texto));
    // Passing false skips the width test, so in the automatic mode subset C alone is enough for a
    // single barcode.
    linhasChave(chave, false);
    if (!ImprimeQRCode)
        return;
    // Without a valid date the moment stays null instead of pairing the hour with no day.
    const QDateTime emissao = k.ide.dEmi().isValid() ? QDateTime(k.ide.dEmi(), k.ide.hEmi()) : QDateTime();
    const QString conteudo = CalcularConteudoQRCode(chave, emissao, k.Total.vCFe.toDouble(), k.Dest.CNPJCPF,
                                                    k.ide.assinaturaQRCODE);
    // Here the block has just the serial number and date; the consumer belongs to the sale's own
    // QR code above.
    qrCode(conteudo, QStringLiteral("No.Série do SAT:") + serie + QLatin1Char('\n') + data, true);
}

void TRUVeSATExtratoESCPOS::GerarFechamento() {
    const QString sistema = Sistema.trimmed(), site = Site.trimmed();
    if (!sistema.isEmpty() || !site.isEmpty()) {
        linha(QStringLiteral("</linha_simples>"));
        // The dash appears only between two filled texts; with one of them, it prints alone.
        const QString t =
            sistema + (!sistema.isEmpty() && !site.isEmpty() ? QStringLiteral(" - ") : QString()) + site;
        linha(QStringLiteral("</ce><c>") + DividirEmLinhas(esc(t), FPosPrinter->ColunasFonteCondensada()));
    }
    linha(FPosPrinter->CortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
    // The reset goes last, after the cut or the line feeds, so that it ends what the earlier tags
    // of this receipt set.
    linha(QStringLiteral("</reset>"));
}
