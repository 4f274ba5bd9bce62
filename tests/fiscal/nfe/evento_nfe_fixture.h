/*
 * Fills NF-e events of a chosen type with valid data and runs an outside check on a signed result.
 * A row of kTipos gives the type, its code and its schema name; the type goes to preencher, which
 * sets the identification first and then, in one switch, the detail fields of that type. preencher
 * adds items to the collections without clearing them, so it expects a newly built TInfEvento.
 * xmlsecVerifica stands apart: it takes finished XML as text and works through a temporary file
 * and a child process.
 */
#pragma once

// Events every type of which the layouts accept: the keys and author of the published example requests, and a
// detail filled with values the detail schema of the type takes. Also the independent check of a signed event
// with xmlsec1.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/evento_nfe.h"
#include "test_paths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace evento_teste {

using namespace RUVeEventoNFe;
using E = TRUVeTipoEvento;

// An NF-e and an NFC-e of Sao Paulo, and the author of the published examples.
inline const QString kChave55 = QStringLiteral("35150300822602000124550010009923461099234656");
// Computed instead of typed, so the check digit comes from RUVeDFeUtil. The call runs during
// static initialisation, before a test body starts.
inline const QString kChave65 = RUVeDFeUtil::GerarChaveAcesso(
    35, QDate(2024, 3, 1), QStringLiteral("05730928000145"), 1, 142, 1, 10714004, 65);
// Also used as the recipient in the teEPECNFe detail.
inline const QString kCNPJ = QStringLiteral("93623057000128");

inline QString pastaSchemas() {
    return talvex::test::schemaPath(QStringLiteral("nfe/PL_010_V1.30"));
}

// Twenty bytes of SHA-1 in Base64, as the delivery hashes are.
inline QString hash28(const QString& texto) {
    // Twenty bytes make six groups of three and one of two, so the text has 28 characters and ends
    // in a single "=".
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toBase64());
}

// One row per event type. The texts are string literals, so a row owns nothing and can be copied
// freely.
struct TipoEvento {
    E tipo;
    const char* codigo;
    // Usually "e" followed by codigo, but teEPECNFe has e110140NFe, so the name cannot be derived
    // from the code.
    const char* schema; // the detail schema file
};

// Every NF-e event type with a layout.
inline const TipoEvento kTipos[] = {
    {E::teCCe, "110110", "e110110"},
    {E::teCancelamento, "110111", "e110111"},
    {E::teCancSubst, "110112", "e110112"},
    {E::teComprEntregaNFe, "110130", "e110130"},
    {E::teCancComprEntregaNFe, "110131", "e110131"},
    {E::teEPECNFe, "110140", "e110140NFe"},
    {E::teAtorInteressadoNFe, "110150", "e110150"},
    {E::teInsucessoEntregaNFe, "110192", "e110192"},
    {E::teCancInsucessoEntregaNFe, "110193", "e110193"},
    {E::teConcFinanceira, "110750", "e110750"},
    {E::teCancConcFinanceira, "110751", "e110751"},
    {E::teCancGenerico, "110001", "e110001"},
    {E::tePedProrrog1, "111500", "e111500"},
    {E::tePedProrrog2, "111501", "e111501"},
    {E::teCanPedProrrog1, "111502", "e111502"},
    {E::teCanPedProrrog2, "111503", "e111503"},
    {E::teManifDestConfirmacao, "210200", "e210200"},
    {E::teManifDestCiencia, "210210", "e210210"},
    {E::teManifDestDesconhecimento, "210220", "e210220"},
    {E::teManifDestOperNaoRealizada, "210240", "e210240"},
    {E::tePagIntegLibCredPresAdq, "112110", "e112110"},
    {E::teImporALCZFM, "112120", "e112120"},
    {E::tePerecPerdaRouboFurtoTranspContratFornec, "112130", "e112130"},
    {E::teFornecNaoRealizPagAntec, "112140", "e112140"},
    {E::teAtualizacaoDataPrevisaoEntrega, "112150", "e112150"},
    {E::teSolicApropCredPres, "211110", "e211110"},
    {E::teDestItemConsPessoal, "211120", "e211120"},
    {E::tePerecPerdaRouboFurtoTranspContratAqu, "211124", "e211124"},
    {E::teAceiteDebitoApuracaoNotaCredito, "211128", "e211128"},
    {E::teImobilizacaoItem, "211130", "e211130"},
    {E::teSolicApropCredCombustivel, "211140", "e211140"},
    {E::teSolicApropCredBensServicos, "211150", "e211150"},
    {E::teManifPedTransfCredIBSSucessao, "212110", "e212110"},
    {E::teManifPedTransfCredCBSSucessao, "212120", "e212120"},
};

// The identification and a detail of the type that its schema accepts.
inline void preencher(TInfEvento& ev, E tipo, const QString& chave = kChave55) {
    using namespace RUVeNFeConversao;
    // No time zone is given, so Qt takes this as local time of the machine that runs the test.
    const QDateTime momento(QDate(2025, 3, 10), QTime(14, 7, 5));
    ev.tpEvento = tipo;
    ev.chNFe = chave;
    ev.CNPJ = kCNPJ;
    ev.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    ev.dhEvento = momento;
    ev.nSeqEvento = 1;
    // Set outright, so it does not follow the chave argument: a key of another state still gives
    // an event for authority 35.
    ev.SetcOrgao(35);
    TDetEvento& d = ev.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = QStringLiteral("TALVEX-1.0");
    // The default author. The recipient and successor events further down replace it inside their
    // own case.
    d.tpAutor = TDFeTipoAutor::taEmpresaEmitente;
    const QString protocolo = QStringLiteral("135150001686732");
    const QString justificativa = QStringLiteral("Preenchimento incorreto dos dados");
    switch (tipo) {
    case E::teCCe:
        d.xCorrecao = QStringLiteral("Correcao do endereco de entrega do destinatario");
        // An empty argument does not leave the field blank: the setter then puts in the standard
        // conditions of use.
        d.SetxCondUso(QString());
        break;
    case E::teCancelamento:
        d.nProt = protocolo;
        d.xJust = justificativa;
        break;
    case E::teCancSubst:
        // This event belongs to the NFC-e, so the model 65 key replaces the chave argument. Code
        // that compares the key afterwards has to read ev.chNFe, not the value it passed in.
        ev.chNFe = kChave65;
        d.nProt = protocolo;
        d.xJust = justificativa;
        d.chNFeRef = kChave65;
        break;
    case E::teComprEntregaNFe:
        d.dhEntrega = momento;
        d.nDoc = QStringLiteral("12345678909");
        d.xNome = QStringLiteral("Recebedor da Entrega");
        d.latGPS = -23.561684;
        d.longGPS = -46.625290;
        d.hashComprovante = hash28(QStringLiteral("comprovante"));
        d.dhHashComprovante = momento;
        break;
    case E::teCancComprEntregaNFe:
    case E::teCancInsucessoEntregaNFe:
    case E::teCancConcFinanceira:
        // These three cancel an earlier event, so they carry the protocol of that event and not
        // nProt, the protocol of the invoice.
        d.nProtEvento = protocolo;
        break;
    case E::teEPECNFe:
        d.dhEmi = momento;
        d.tpNF = TTipoNFe::tnSaida;
        d.IE = QStringLiteral("123456789012");
        d.dest.UF = QStringLiteral("SP");
        d.dest.CNPJCPF = kCNPJ;
        d.dest.IE = QStringLiteral("987654321098");
        d.vNF = Currency(150.5);
        // Consistent with vNF: 18% of 150.50 is 27.09.
        d.vICMS = Currency(27.09);
        d.vST = Currency(0);
        break;
    case E::teAtorInteressadoNFe:
        // New() adds the item and returns a pointer to it; the collection keeps ownership, here
        // and in the cases below, so nothing is deleted by hand.
        d.autXML.New()->CNPJCPF = QStringLiteral("88880563000162");
        d.tpAutorizacao = TAutorizacao::taPermite;
        break;
    case E::teInsucessoEntregaNFe:
        d.dhTentativaEntrega = momento;
        d.nTentativa = 2;
        // The open-ended reason, which is why xJustMotivo spells it out in words.
        d.tpMotivo = TtpMotivo::tmOutro;
        d.xJustMotivo = QStringLiteral("Destinatario mudou de endereco sem aviso");
        d.latGPS = -23.561684;
        d.longGPS = -46.625290;
        d.hashTentativaEntrega = hash28(QStringLiteral("tentativa"));
        d.dhHashTentativaEntrega = momento;
        d.UF = QStringLiteral("SP");
        break;
    case E::teConcFinanceira: {
        TdetPagCollectionItem* p = d.detPag.New();
        p->indPag = TDFeIndicadorPagamento::ipVista;
        p->tPag = TDFeFormaPagamento::fpDinheiro;
        p->vPag = Currency(150.5);
        p->dPag = momento.date();
        break;
    }
    case E::teCancGenerico:
        // The type of the event being cancelled, as its code: 112110 is tePagIntegLibCredPresAdq
        // in kTipos.
        d.tpEventoAut = QStringLiteral("112110");
        d.nProtEvento = protocolo;
        break;
    case E::tePedProrrog1:
    case E::tePedProrrog2: {
        d.nProt = protocolo;
        TitemPedidoCollectionItem* i = d.itemPedido.New();
        i->numItem = 1;
        i->qtdeItem = Currency(10);
        break;
    }
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        // An event id is "ID", the six-digit type, the 44-digit key and a two-digit sequence: 2 +
        // 6 + 44 + 2 = 54 characters. It uses chave, so the cancelled request refers to the same
        // invoice as the event.
        d.idPedidoCancelado = QStringLiteral("ID111500") + chave + QStringLiteral("01");
        d.nProt = protocolo;
        break;
    case E::teManifDestOperNaoRealizada:
        // The one accented text typed in this function; it takes multi-byte UTF-8 characters
        // through writing and signing, where the other cases stay in ASCII.
        d.xJust = QStringLiteral("Operação não realizada por desistência");
        break;
    case E::teImporALCZFM: {
        auto* i = d.gConsumoZFM.New();
        i->nItem = 1;
        i->vIBS = 12.5;
        i->vCBS = 7.25;
        i->gControleEstoque.qtde = 3;
        i->gControleEstoque.unidade = QStringLiteral("UN");
        break;
    }
    case E::tePerecPerdaRouboFurtoTranspContratFornec: {
        auto* i = d.gPerecimentoForn.New();
        i->nItem = 1;
        i->vIBS = 12.5;
        i->vCBS = 7.25;
        i->gControleEstoque.qPerecimento = 2;
        i->gControleEstoque.uPerecimento = QStringLiteral("KG");
        // This group has tax values at two levels. They differ from the 12.5 and 7.25 of the item,
        // so a mix-up between the levels changes the output.
        i->gControleEstoque.vIBS = 1.5;
        i->gControleEstoque.vCBS = 0.75;
        break;
    }
    case E::teFornecNaoRealizPagAntec: {
        auto* i = d.gItemNaoFornecido.New();
        i->nItem = 2;
        i->vIBS = 12.5;
        i->vCBS = 7.25;
        i->gControleEstoque.qNaoFornecida = 4;
        i->gControleEstoque.uNaoFornecida = QStringLiteral("CX");
        break;
    }
    case E::teAtualizacaoDataPrevisaoEntrega:
        d.dPrevEntrega = QDate(2025, 4, 1);
        break;
    case E::teSolicApropCredPres: {
        auto* i = d.gCredPres.New();
        i->nItem = 1;
        // The figures agree: 1.5% of 100 gives the IBS credit of 1.5, and 2% of 100 gives the CBS
        // credit of 2.
        i->vBC = 100;
        i->gIBS.cCredPres = TcCredPres::cp01;
        i->gIBS.pCredPres = 1.5;
        i->gIBS.vCredPres = 1.5;
        i->gCBS.cCredPres = TcCredPres::cp02;
        i->gCBS.pCredPres = 2;
        i->gCBS.vCredPres = 2;
        break;
    }
    case E::teDestItemConsPessoal: {
        // From this case to the end of the switch, each type sets its own author over the issuer
        // chosen above.
        d.tpAutor = TDFeTipoAutor::taEmpresaDestinataria;
        auto* i = d.gConsumo.New();
        i->nItem = 1;
        i->vIBS = 12.5;
        i->vCBS = 7.25;
        i->gControleEstoque.qConsumo = 1;
        i->gControleEstoque.uConsumo = QStringLiteral("UN");
        // The consumption is tied to an item of another document, here the NFC-e, while ev.chNFe
        // keeps the key passed in.
        i->DFeReferenciado.chaveAcesso = kChave65;
        i->DFeReferenciado.nItem = 1;
        break;
    }
    case E::tePerecPerdaRouboFurtoTranspContratAqu: {
        d.tpAutor = TDFeTipoAutor::taEmpresaDestinataria;
        auto* i = d.gPerecimento.New();
        i->nItem = 1;
        i->vIBS = 12.5;
        i->vCBS = 7.25;
        i->gControleEstoque.qPerecimento = 1;
        i->gControleEstoque.uPerecimento = QStringLiteral("UN");
        break;
    }
    case E::teAceiteDebitoApuracaoNotaCredito:
        d.tpAutor = TDFeTipoAutor::taEmpresaDestinataria;
        d.indAceitacao = TIndAceitacao::iaAceite;
        break;
    case E::teImobilizacaoItem: {
        d.tpAutor = TDFeTipoAutor::taEmpresaDestinataria;
        auto* i = d.gImobilizacao.New();
        i->nItem = 1;
        i->vIBS = 12.5;
        i->vCBS = 7.25;
        i->gControleEstoque.qImobilizado = 1;
        i->gControleEstoque.uImobilizado = QStringLiteral("UN");
        break;
    }
    case E::teSolicApropCredCombustivel: {
        d.tpAutor = TDFeTipoAutor::taEmpresaDestinataria;
        auto* i = d.gConsumoComb.New();
        i->nItem = 1;
        i->vIBS = 12.5;
        i->vCBS = 7.25;
        i->gControleEstoque.qComb = 50;
        i->gControleEstoque.uComb = QStringLiteral("L");
        break;
    }
    case E::teSolicApropCredBensServicos: {
        d.tpAutor = TDFeTipoAutor::taEmpresaDestinataria;
        auto* i = d.gCredito.New();
        i->nItem = 1;
        i->vCredIBS = 3.5;
        i->vCredCBS = 2.5;
        break;
    }
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
        d.tpAutor = TDFeTipoAutor::taEmpresaSucessora;
        d.indAceitacao = TIndAceitacao::iaAceite;
        break;
    // The confirmation, awareness and unknown-operation manifestations and
    // tePagIntegLibCredPresAdq end here with the common fields alone. A type added to kTipos
    // without a case ends here too, with no warning.
    default:
        break;
    }
}

// xmlsec1's verdict on the signature of a document; empty when it verifies.
inline QString xmlsecVerifica(const QString& xml, const QString& caFile = QString()) {
    // Removes the folder and the file when the function returns, on the early returns as well.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("assinado.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("arquivo temporário");
    f.write(xml.toUtf8());
    // Closing flushes the buffer; xmlsec1 would otherwise be able to read a file that is still
    // incomplete.
    f.close();
    // Without a DTD the parser does not know that Id is an identifier, and the signature's
    // reference to infEvento could not be resolved.
    QStringList args{QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infEvento")};
    // Without a CA file the certificate chain is not checked, just the digest and the signature
    // value. With one, the certificate must also lead to a CA in that PEM file.
    if (caFile.isEmpty())
        args << QStringLiteral("--insecure");
    else
        args << QStringLiteral("--trusted-pem") << caFile;
    args << f.fileName();
    QProcess p;
    // xmlsec1 reports on stderr; merging the channels lets readAll() below return those messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmlsec1"), args);
    // Also false when the program cannot be started, so a machine without xmlsec1 gets this text
    // and not an empty verdict.
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmlsec1 não terminou");
    // The exit code has no meaning after a crash, so the exit status is tested first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString()
                                                                       : QString::fromUtf8(p.readAll());
}

// A file that cannot be opened gives an empty string, which isEmpty() does not tell apart from an
// empty file.
inline QString lerTexto(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace evento_teste
