/*
 * Composes receipts as tagged text lines in the buffer of a POS printer and sends them off in one
 * go at the end. The public print methods run their private counterpart inside comporOuDescartar,
 * so a failed receipt is dropped and the error still reaches the caller. For a receipt about a
 * document, the counterpart first stores it in FpNFe, then appends blocks in paper order and
 * finishes with imprimirComposto. The block methods receive no document as an argument, so FpNFe
 * has to be set before the first of them runs.
 */
#include "fiscal/nfe/print/danfce_escpos.h"

#include "components/ruve_pos_printer.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfce_escpos_interno.h"
#include "platform/xml/xml_util.h"

#include <cmath>

using namespace talvex::nfce;
using namespace talvex::nfce::escpos;

namespace {

// Runs a printout; one that fails leaves nothing of itself in the printer's buffer for the next one.
template <class F> void comporOuDescartar(TRUVePosPrinter* p, F&& f) {
    // The exception is passed on unchanged after the clean-up. The printer can be null here,
    // because a missing printer is itself one of the errors raised inside f.
    try {
        f();
    } catch (...) {
        if (p)
            p->DescartarBuffer();
        throw;
    }
}

} // namespace

TRUVeNFeDANFeESCPOS::TRUVeNFeDANFeESCPOS() = default;

TRUVeNFeDANFeESCPOS::~TRUVeNFeDANFeESCPOS() = default;

// Characters per line in the font that the receipt lines use; 0 without a printer, so callers must
// not divide by it.
int TRUVeNFeDANFeESCPOS::ColunasUteis() const {
    if (!FPosPrinter)
        return 0;
    return SuportaCondensado ? FPosPrinter->ColunasFonteCondensada() : FPosPrinter->ColunasFonteNormal;
}

// Printing beside the QR code needs a printer, condensed type, at least 48 columns (47 is refused)
// and support for the "<mp>" tag, which is looked up without regard to case.
bool TRUVeNFeDANFeESCPOS::PodeImprimirLateral() const {
    if (!FPosPrinter || !SuportaCondensado || FPosPrinter->Colunas() < 48)
        return false;
    for (const QString& t : FPosPrinter->TagsNaoSuportadas())
        if (t.compare(QStringLiteral("<mp>"), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

TRUVeNFe* TRUVeNFeDANFeESCPOS::componenteNFe() const {
    return dynamic_cast<TRUVeNFe*>(RUVeNFe());
}

void TRUVeNFeDANFeESCPOS::verificarImpressora() const {
    if (!FPosPrinter)
        throw ERUVeNFeException(QStringLiteral("Componente PosPrinter não associado"));
}

// A document passed in is used as it is, without needing the component. Otherwise the result
// points into the component's list, which keeps ownership. AObrigatorio softens only the empty
// list, to a null result; a missing component throws either way.
TNFe* TRUVeNFeDANFeESCPOS::escolherDocumento(TNFe* NFE, bool AObrigatorio) const {
    if (NFE)
        return NFE;
    TRUVeNFe* c = componenteNFe();
    if (!c)
        throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
    if (c->NotasFiscais().Count() == 0) {
        if (!AObrigatorio)
            return nullptr;
        throw ERUVeNFeException(QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    }
    return &c->NotasFiscais().Items(0)->NFe();
}

void TRUVeNFeDANFeESCPOS::AtivarImpressora() {
    verificarImpressora();
    FPosPrinter->Ativar();
}

// The text argument is empty because everything to print is already in the buffer.
void TRUVeNFeDANFeESCPOS::imprimirComposto(int ACopias) {
    FPosPrinter->Imprimir(QString(), false, true, true, ACopias);
}

QString TRUVeNFeDANFeESCPOS::cond() const {
    return SuportaCondensado ? QStringLiteral("<c>") : QString();
}

// Adds the condensed tag to each line when that type is available. Lines put straight into Buffer
// do not get it and depend on the font tags they carry.
void TRUVeNFeDANFeESCPOS::linha(const QString& ATexto) {
    FPosPrinter->Buffer << cond() + ATexto;
}

// The "</logo>" tag is the fallback both when no logo is set and when ValidaLogoBmp rejects the
// one given.
QString TRUVeNFeDANFeESCPOS::logo() const {
    if (!Logo.trimmed().isEmpty() && TRUVePosPrinter::ValidaLogoBmp(Logo))
        return QStringLiteral("<bmp>") + esc(Logo) + QStringLiteral("</bmp>");
    return QStringLiteral("\n</logo>");
}

QString TRUVeNFeDANFeESCPOS::chaveAcesso() const {
    // The ID holds the letters "NFe" before the 44 digits, so they are stripped before the key is
    // grouped for reading.
    return RUVeDFeUtil::FormatarChaveAcesso(talvex::dfe::onlyDigits(FpNFe->infNFe.ID));
}

// --- printouts ---

void TRUVeNFeDANFeESCPOS::ImprimirDANFE(TNFe* NFE) {
    // A cancelled document gets the event receipt instead of the sale. That method has its own
    // clean-up, so it is called outside the one below.
    if (Cancelada) {
        ImprimirDANFECancelado(NFE);
        return;
    }
    comporOuDescartar(FPosPrinter.Get(), [&] { imprimirVenda(NFE); });
}

void TRUVeNFeDANFeESCPOS::ImprimirDANFEResumido(TNFe* NFE) {
    // The summary is the sale receipt with the item block switched off for its duration. The
    // setting belongs to the caller, so it is put back on success and on failure alike.
    const bool itens = ImprimeItens;
    ImprimeItens = false;
    try {
        comporOuDescartar(FPosPrinter.Get(), [&] { imprimirVenda(NFE); });
    } catch (...) {
        ImprimeItens = itens;
        throw;
    }
    ImprimeItens = itens;
}

void TRUVeNFeDANFeESCPOS::ImprimirDANFECancelado(TNFe* NFE) {
    comporOuDescartar(FPosPrinter.Get(), [&] { imprimirEvento(NFE); });
}

void TRUVeNFeDANFeESCPOS::ImprimirEVENTO(TNFe* NFE) {
    ImprimirDANFECancelado(NFE);
}

void TRUVeNFeDANFeESCPOS::ImprimirINUTILIZACAO(TNFe* NFE) {
    comporOuDescartar(FPosPrinter.Get(), [&] { imprimirInutilizacao(NFE); });
}

void TRUVeNFeDANFeESCPOS::ImprimirCupomVerde(const QString& AQRCode, const QString& AMensagemRodape,
                                             TNFe* NFE) {
    comporOuDescartar(FPosPrinter.Get(), [&] { imprimirCupomVerde(AQRCode, AMensagemRodape, NFE); });
}

void TRUVeNFeDANFeESCPOS::ImprimirRelatorio(const QStringList& ATexto, int AVias, bool ACortaPapel,
                                            bool ALogo) {
    comporOuDescartar(FPosPrinter.Get(), [&] {
        // Must come before the reference to Buffer is taken, since that line already dereferences
        // the printer.
        verificarImpressora();
        QStringList& b = FPosPrinter->Buffer;
        b << QStringLiteral("</zera>");
        if (ALogo)
            b << QStringLiteral("</ce></logo>");
        b << QStringLiteral("</ae>");
        // The caller's lines go in without esc(), so printer tags inside them take effect.
        b << ATexto;
        b << (ACortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
        FPosPrinter->Imprimir(QString(), true, true, true, AVias);
    });
}

// The document is settled before the printer is activated, so a missing one fails without opening
// the device.
void TRUVeNFeDANFeESCPOS::imprimirVenda(TNFe* NFE) {
    FpNFe = escolherDocumento(NFE, true);
    AtivarImpressora();
    MontarBlocoEmitente();
    MontarBlocoTitulo();
    if (ImprimeItens)
        MontarBlocoItens();
    MontarBlocoTotais();
    MontarBlocoPagamentos();
    MontarBlocoConsultaChave();
    MontarBlocoFechamento();
    MontarBlocoObservacoes();
    MontarBlocoTributos();
    MontarRodape();
    imprimirComposto(NumCopias());
}

void TRUVeNFeDANFeESCPOS::imprimirEvento(TNFe* NFE) {
    FpNFe = escolherDocumento(NFE, true);
    TRUVeNFe* c = componenteNFe();
    // Needed even when a document was passed in: the event itself lives in the component. With
    // neither, escolherDocumento has already thrown.
    if (!c)
        throw ERUVeNFeException(QStringLiteral("Arquivo de Evento não informado!"));
    FpEvento = &c->EventoNFe();
    AtivarImpressora();
    MontarBlocoEmitente();
    QStringList& b = FPosPrinter->Buffer;
    // Only the first event is printed. Without one the receipt still comes out, reduced to issuer,
    // consumer, QR code and footer.
    const RUVeEventoNFe::TInfEventoCollectionItem* ev =
        FpEvento->Evento.Count() > 0 ? FpEvento->Evento.Items(0) : nullptr;
    if (ev) {
        const TIde& ide = FpNFe->Ide;
        b << QStringLiteral("</fn></ce><n>Nota Fiscal para Consumidor Final</n>");
        b << QStringLiteral("Número: ") + formatarNumeroNFCe(ide.nNF, FormatarNumeroDocumento) +
                 QStringLiteral(" Série: ") + formatarSerie(ide.serie);
        b << QStringLiteral("Emissão: ") + formatarDataHora(ide.dEmi);
        // A document without a total gets no value line rather than one that reads 0,00.
        if (FpNFe->Total.ICMSTot.vNF > Currency(0))
            b << QStringLiteral("Valor Documento: R$ ") + formatarValor(FpNFe->Total.ICMSTot.vNF);
        b << QStringLiteral(" ");
        linha(QStringLiteral("CHAVE ACESSO"));
        linha(chaveAcesso());
        b << QStringLiteral("</linha_simples>");
        b << QStringLiteral("</fn><n>EVENTO</n>");
        const RUVeEventoNFe::TInfEvento& inf = ev->InfEvento;
        const RUVeEventoNFe::TRetInfEvento& ret = ev->RetInfEvento;
        // The environment is taken from the reply to the event, not from the document.
        const QString producao = ret.tpAmb == TRUVeTipoAmbiente::taProducao
                                     ? QStringLiteral("PRODUCAO")
                                     : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
        const QPair<QString, QString> campos[] = {
            {QStringLiteral("Evento:"), inf.TipoEvento()},
            {QStringLiteral("Descrição:"), inf.DescEvento()},
            {QStringLiteral("Orgão:"), QString::number(inf.cOrgao())},
            {QStringLiteral("Ambiente:"), producao},
            {QStringLiteral("Emissão:"), formatarDataHora(inf.dhEvento)},
            {QStringLiteral("Sequencia:"), QString::number(inf.nSeqEvento)},
            {QStringLiteral("Versão:"), inf.versaoEvento},
            {QStringLiteral("Status:"), ret.xMotivo},
            {QStringLiteral("Protocolo:"), ret.nProt},
            {QStringLiteral("Registro:"), formatarDataHora(ret.dhRegEvento)},
        };
        b << QStringLiteral("</ae></fn>");
        // Labels are filled up to 11 characters so that the values line up: "Descrição:" has 10
        // and gets one blank, "Evento:" has 7 and gets four.
        for (const auto& [rotulo, valor] : campos)
            b << AlinharEsquerda(rotulo, 11) + esc(valor);
        b << QStringLiteral("</linha_simples>");
    }
    b << MontarBlocoConsumidor(false);
    if (ev) {
        const RUVeEventoNFe::TDetEvento& det = ev->InfEvento.detEvento;
        // At most one of the two texts prints, and a justification takes precedence over a
        // correction.
        if (!det.xJust.trimmed().isEmpty()) {
            b << QStringLiteral("</linha_simples>");
            b << QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>");
            b << QStringLiteral("</fn></ae>") + esc(det.xJust);
        } else if (!det.xCorrecao.trimmed().isEmpty()) {
            b << QStringLiteral("</linha_simples>");
            b << QStringLiteral("</ce><n>CORREÇÃO</n>");
            b << QStringLiteral("</ae>") + esc(det.xCorrecao);
        }
    }
    b << MontarBlocoQRCode(ObterTextoQRCode(), true);
    MontarRodape();
    imprimirComposto(NumCopias());
}

void TRUVeNFeDANFeESCPOS::imprimirInutilizacao(TNFe* NFE) {
    verificarImpressora();
    // Voiding a number range concerns numbers, not an issued document, so an empty list is
    // accepted here and the issuer block further down is then skipped.
    FpNFe = escolherDocumento(NFE, false);
    TRUVeNFe* c = componenteNFe();
    if (!c)
        throw ERUVeNFeException(QStringLiteral("Objeto de inutilização não atribuído."));
    const TRetInutNFe& r = c->InutNFe().RetInutNFe();
    const int n = ColunasUteis();
    QStringList& b = FPosPrinter->Buffer;
    // The reset also chooses the printer's code page, which no other step of this receipt does.
    b << QStringLiteral("</zera>");
    linha(QStringLiteral("</ce><n>") +
          DividirEmLinhas(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"), n) + QStringLiteral("</n>"));
    linha(QStringLiteral("</ae> Não possui valor fiscal, simples representação do fato indicado abaixo."));
    linha(QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"));
    b << QStringLiteral("</linha_simples>");
    if (FpNFe) {
        MontarBlocoEmitente();
        b << QStringLiteral("</linha_simples>");
    }
    b << QStringLiteral("</fn></ce><n>INUTILIZAÇÃO</n>");
    const QString ambiente = r.tpAmb == TRUVeTipoAmbiente::taProducao
                                 ? QStringLiteral("PRODUÇÃO")
                                 : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
    const QPair<QString, QString> campos[] = {
        {QStringLiteral("ÓRGÃO:"), QString::number(r.cUF)},
        {QStringLiteral("AMBIENTE:"), ambiente},
        {QStringLiteral("ANO:"), QString::number(r.ano)},
        {QStringLiteral("MODELO:"), QString::number(r.Modelo)},
        {QStringLiteral("SERIE:"), QString::number(r.Serie)},
        {QStringLiteral("NUM. INUTILIZADA:"),
         QString::number(r.nNFIni) + QStringLiteral(" a ") + QString::number(r.nNFFin)},
        {QStringLiteral("STATUS:"), QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo},
        {QStringLiteral("NÚM. PROTOCOLO:"), r.nProt + QLatin1Char(' ') + formatarDataHora(r.dhRecbto)},
    };
    b << QStringLiteral("</ae></fn>");
    // The same alignment as on the event receipt, but 18 wide, because "NUM. INUTILIZADA:" alone
    // has 17 characters.
    for (const auto& [rotulo, valor] : campos)
        b << AlinharEsquerda(rotulo, 18) + esc(valor);
    b << QStringLiteral("</linha_simples>");
    if (!r.xJust.trimmed().isEmpty()) {
        b << QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>");
        b << QStringLiteral("</fn></ae>") + esc(r.xJust);
        b << QStringLiteral("</linha_simples>");
    }
    MontarRodape();
    imprimirComposto(NumCopias());
}

void TRUVeNFeDANFeESCPOS::imprimirCupomVerde(const QString& AQRCode, const QString& AMensagemRodape,
                                             TNFe* NFE) {
    FpNFe = escolherDocumento(NFE, true);
    AtivarImpressora();
    QStringList& b = FPosPrinter->Buffer;
    b << QStringLiteral("</zera>"); // chooses the code page as well
    linha(QStringLiteral("<n>") + talvex::dfe::onlyDigits(FpNFe->infNFe.ID) + QStringLiteral("</n>"));
    linha(QStringLiteral(" "));
    // The height is worked out from the number of entries, so the block has to be split into
    // single lines first; an entry with a break inside would count once and make h too small for
    // the text beside the code.
    const QStringList l = normalizarLinhas(MontarBlocoIdentificacao(true));
    const int h = FPosPrinter->CalcularAlturaTexto(int(l.size()));
    montarQRCodeLateral(AQRCode, h, h, l);
    linha(QStringLiteral("</ce>") + esc(AMensagemRodape));
    MontarRodape();
    // Always a single copy, whatever number of copies is set for the other receipts.
    imprimirComposto(1);
}
