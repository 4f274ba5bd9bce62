/*
 * Writes an RPS or a cancellation as a flat record, enciphers its values one by one, and builds
 * the path that names the operation and the city. Each preparation checks its input and settings
 * first, then fills both the request body and FpPath; queries leave the body empty and carry
 * everything in the path. The client's address is made from FpPath, so the preparation has to come
 * before the client is created. The RPS and the cancellation share one enciphering step, which
 * runs on a finished plain record. Notes are read by the inherited reader with a few settings
 * changed.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_issmap.h"

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_assessorpublico.h"
#include "fiscal/nfse/providers/proprio/campos_issmap.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/crypto/cifra_bloco.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <cmath>

namespace talvex::nfse {

namespace {

namespace cIsm = campos::issmap;

// Money as the system takes it: two decimals, a point, no digit before it below one (".50", "12.00").
QString valorIssMap(double v) {
    // Rounded before the sign is looked at, so -0.004 becomes ".00" and not "-.00".
    const double r = std::round(v * 100) / 100;
    QString t = QString::number(std::fabs(r), 'f', 2);
    // The text is made from the absolute value, so the leading zero is found in negative amounts
    // too: -0.5 gives "0.50", then ".50", then "-.50". 10.5 starts with another digit and stays
    // "10.50".
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    return r < 0 ? QLatin1Char('-') + t : t;
}

// The record again with each element's text enciphered, but the access key's, which travels as it is: sizes
// and presence were checked on the plain text (the writer's alerts). AComoTexto: the texts take the writer's
// rules for a text first (trimmed, without accents nor doubled blanks), as a request written plain has them.
std::unique_ptr<TRUVeXmlNode> cifradoIssMap(TRUVeXmlWriter& w, TRUVeXmlNode& registro,
                                            const TCifraCampoISSMap& cifra, bool AComoTexto = false) {
    // Builds a new element and leaves the plain record untouched. Only direct children are walked,
    // so the record has to be flat: an element nested deeper would not be copied as one.
    std::unique_ptr<TRUVeXmlNode> r = w.CreateElement(registro.Name());
    const TRUVeXmlWriterOptions& o = w.Opcoes();
    for (int i = 0; i < registro.Childrens().Count(); ++i) {
        const TRUVeXmlNode* no = registro.Childrens()[i];
        // Skips whatever is not an element, such as the blanks between elements in a record parsed
        // from text.
        if (no->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        std::unique_ptr<TRUVeXmlNode> novo = w.CreateElement(no->Name());
        const QString texto = AComoTexto ? TratarConteudoTexto(o.RetirarEspacos, no->Content().trimmed(),
                                                               o.RetirarAcentos, true, o.QuebraLinha)
                                         : no->Content();
        // An empty value is left without content, but its element is still added below, so the
        // copy keeps all the record's elements in their order.
        if (!texto.isEmpty())
            novo->SetContent(no->LocalName() == QLatin1String(cIsm::Rps::Key.tag) ? texto
                                                                                  : cifra.Cifrar(texto));
        r->AppendChild(std::move(novo));
    }
    return r;
}

// Money with two decimals ("valor": zero or less left empty) and the date-time, as the record takes them.
double realIssMap(const leiaute::Ref& r) {
    // The field reference is untyped, and its tag decides the cast: whatever is not a Decimal is
    // taken as a double. Use the money conversions on these two kinds of field only.
    return r.tipo == leiaute::Ref::Tipo::Decimal ? double(*static_cast<DecimalExato*>(r.p))
                                                 : *static_cast<double*>(r.p);
}

// The city never sends the record back: its conversions are written only.
const leiaute::Ganchos& ganchosIssMap() {
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        const auto escrita = [&h](const char* nome, leiaute::Ganchos::Escrita e) {
            // A conversion needs a reading half as well, so it gets one that does nothing and
            // leaves the note as it was.
            h.conversao(nome, std::move(e),
                        [](const Contexto&, const TRUVeXmlNode*, const auto&, const Ref&) {});
        };
        escrita("valor", [](const Contexto&, const Ref& r) {
            // Zero and negative amounts give empty text, while 1234.5 gives "1234.50".
            const double v = realIssMap(r);
            return v > 0 ? valorIssMap(v) : QString();
        });
        // Here zero is written too, as ".00", for fields that must carry an amount.
        escrita("valorSempre", [](const Contexto&, const Ref& r) { return valorIssMap(realIssMap(r)); });
        escrita("dataHora", [](const Contexto&, const Ref& r) {
            // An invalid date gives empty text; a valid one is written to the second, without a
            // zone offset.
            return r.data().isValid() ? r.data().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
                                      : QString();
        });
        escrita("retido", [](const Contexto&, const Ref& r) {
            // Only stRetencao gives "S"; every other situation gives "N".
            return QLatin1String(
                r.como<TnfseSituacaoTributaria>() == TnfseSituacaoTributaria::stRetencao ? "S" : "N");
        });
        escrita("natureza", [](const Contexto&, const Ref& r) {
            return NaturezaOperacaoToStr(r.como<TnfseNaturezaOperacao>());
        });
        return h;
    }();
    return g;
}

} // namespace

// --- the field cipher --------------------------------------------------------------------------------------

TCifraCampoISSMap::TCifraCampoISSMap(const QString& AChave) {
    // Refused here, so no object of this class exists without a key and Cifrar need not check for
    // one.
    if (AChave.isEmpty())
        throw ERUVeNFSeException(QStringLiteral(
            "A chave de autorização do ISSMap (Configuracoes.Geral.Emitente.WSChaveAutoriz) não foi "
            "informada: ela cifra os dados enviados. Informe-a nas configurações da NFS-e."));
    // The limit counts bytes, not letters; in Windows-1252 an accented letter is a single byte.
    FChave = EncodeWin1252(AChave).left(32);
    // The smallest AES key size that holds the bytes: 10 bytes go to 16, 20 to 24 and 30 to 32. As
    // the key was cut to 32 above, the number of zeros appended is never negative.
    const qsizetype tamanho = FChave.size() <= 16 ? 16 : FChave.size() <= 24 ? 24 : 32;
    FChave.append(tamanho - FChave.size(), '\0');
}

QString TCifraCampoISSMap::Cifrar(const QString& ATexto) const {
    if (ATexto.isEmpty())
        return QString();
    QByteArray plano = EncodeWin1252(ATexto);
    // Every block goes, the last one zero-filled: the whole value travels.
    if (const qsizetype resto = plano.size() % 16)
        plano.append(16 - resto, '\0');
    // Each block depends only on the key and its own 16 bytes, so the same text under the same key
    // gives the same result each time. Two blocks, 32 bytes, become 44 Base64 characters.
    return QString::fromLatin1(talvex::crypto::CifrarAesEcb(FChave, plano).toBase64());
}

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_ISSMap::GerarXml() {
    // Created first, so a missing key raises before the document is touched.
    const TCifraCampoISSMap cifra(ChaveAutoriz);
    leiaute::iniciarEscrita(*this);
    // The plain record lives only until this statement ends; the document receives the enciphered
    // copy as its root.
    Document().SetRoot(
        cifradoIssMap(*this, *leiaute::escrever(*this, cIsm::leiautes::rps, *NFSe, ganchosIssMap()), cifra));
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

TNFSeR_ISSMap::TNFSeR_ISSMap(IRUVeNFSeXProvider& AOwner) : TNFSeR_AssessorPublico(AOwner) {
    // The inherited reader does the reading; these settings adapt it, and being set in the
    // constructor they are in place before the first read.
    FLeitura.inscricaoPrestador = "PRESTCODMOBILIARIO";
    FLeitura.atividadeItemLista = true;
    FLeitura.localNoRps = false;
}

bool TNFSeR_ISSMap::LerXml() {
    // The root tells the kind, never a word inside a value: the note is AssessorPublico's "NOTA".
    const auto tipo = [](No raiz) {
        // The note may be the root itself or a direct child of it; any other document is read as
        // an RPS record.
        const Campo& nota = campos::assessorpublico::Envelope::NOTA;
        const bool nfse = raiz->LocalName() == QLatin1String(nota.tag) || la::filho(raiz, nota.tag);
        return nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    return LerPeloTipo(
        tipo, [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
}

// --- the client --------------------------------------------------------------------------------------------

QStringList TRUVeNFSeXWebserviceISSMap::SegredosDerivados() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    // The cipher's constructor raises on an empty key, so that case leaves here with an empty
    // list, as does an empty password or settings of another type.
    if (!c || c->Geral().Emitente.WSChaveAutoriz.isEmpty() || c->Geral().Emitente.WSSenha.isEmpty())
        return {};
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    return {TCifraCampoISSMap(e.WSChaveAutoriz).Cifrar(e.WSSenha)};
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProviderISSMap::CodigoErroToDescricao(int ACodigo) {
    // An empty description means the table lacks the code, so the caller gets the fixed text
    // instead.
    const QString d = cIsm::codigos::erros.descricao(ACodigo);
    return d.isEmpty() ? QStringLiteral("Código de erro não catalogado") : d;
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderISSMap::InstanciarClienteWebservice(TMetodo M) {
    // FpPath holds what the last preparation left in it and begins with its own slash.
    return std::make_unique<TRUVeNFSeXWebserviceISSMap>(&Owner(), M, URLDoMetodo(M) + FpPath);
}

bool TRUVeNFSeProviderISSMap::CodigoCidade(TNFSeWebserviceResponse& R, QString& ACodigo) {
    // The output is assigned even on failure, when it is left empty; callers go by the returned
    // value.
    ACodigo = ConfigGeral.Params().ValorParametro(QStringLiteral("CodigoCidade")).trimmed();
    if (!ACodigo.isEmpty())
        return true;
    AdicionarErro(R, QStringLiteral("X006"),
                  QStringLiteral("A cidade não tem o código do ISSMap (Params \"CodigoCidade\" da tabela de "
                                 "cidades): informe-o na tabela de cidades da NFS-e. Nada foi enviado."));
    return false;
}

bool TRUVeNFSeProviderISSMap::ChaveCifra(TNFSeWebserviceResponse& R) {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    // Compares the count before and after, because the response may already hold other errors: two
    // before and two after means that the key is there.
    const int antes = R.Erros().Count();
    ExigirDoEmitente(R, e.WSChaveAutoriz, "WSChaveAutoriz",
                     QStringLiteral("a chave de autorização que cifra os dados enviados"));
    return R.Erros().Count() == antes;
}

void TRUVeNFSeProviderISSMap::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    // The key is checked before any record is built, so a missing one ends as an error in the
    // response.
    if (!ConferirQuantidadeRps(R, notas.Count()) || !ChaveCifra(R))
        return;
    QString cidade;
    if (!CodigoCidade(R, cidade))
        return;
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& nota = *notas[i];
        // A batch number the note already has is kept; only an empty one takes the response's.
        if (nota.NFSe().NumeroLote.isEmpty())
            nota.NFSe().NumeroLote = R.NumeroLote;
        // Takes the line breaks out of each record by replacing them with nothing.
        const auto semQuebras = [this](const QString& xml) { return TrocarQuebradeLinha(xml, QString()); };
        // Each record brings its own XML declaration, placed directly before it.
        mensagem += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                    RpsDaMensagem(nota, ConfigAssinar.RpsGerarNFSe, QString(), semQuebras);
    }
    R.ArquivoEnvio = mensagem;
    // Environment code 2 goes to the test path and every other code to the real one: city 12 gives
    // "/teste/enviar/12" or "/novo/enviar/12".
    FpPath = (Owner().Configuracoes().WebServices().AmbienteCodigo() == 2 ? QStringLiteral("/teste/enviar/")
                                                                          : QStringLiteral("/novo/enviar/")) +
             SegmentoCaminho(cidade);
}

bool TRUVeNFSeProviderISSMap::CaminhoConsulta(TNFSeWebserviceResponse& R, const char* AOperacao,
                                              const QStringList& ASegmentos) {
    QString cidade;
    if (!CodigoCidade(R, cidade))
        return false;
    // Only the digits count, so a CNPJ made of punctuation alone is reported as missing.
    const QString cnpj = talvex::text::onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ);
    if (cnpj.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X006"),
            QStringLiteral("O CNPJ do emitente (Configuracoes.Geral.Emitente.CNPJ) não foi informado: "
                           "informe-o nas configurações da NFS-e."));
        return false;
    }
    // The query is told by its path alone, so text left over in the response must not travel as a
    // body.
    R.ArquivoEnvio.clear();
    // The operation brings a slash at each end. With "/consulta/", city 12, CNPJ 111 and segments
    // 222 and 7, the path is "/consulta/12/111/222/7"; the order of the segments is part of the
    // request.
    FpPath = QLatin1String(AOperacao) + SegmentoCaminho(cidade) + QLatin1Char('/') + cnpj;
    for (const QString& s : ASegmentos)
        FpPath += QLatin1Char('/') + SegmentoCaminho(s);
    return true;
}

void TRUVeNFSeProviderISSMap::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // Reduced to digits before the checks, so a value without a digit counts as not informed.
    const QString rps = talvex::text::onlyDigits(R.NumeroRps);
    const QString tomador = talvex::text::onlyDigits(R.CNPJCPFTomador);
    if (rps.isEmpty())
        return AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
    if (tomador.isEmpty())
        return AdicionarErro(R, QStringLiteral("X127"), QStringLiteral("CNPJ do Tomador não informado."));
    // The taker comes before the RPS number. The returned value is not needed, since a failure has
    // already left its error in the response.
    CaminhoConsulta(R, "/consulta/", {tomador, rps});
}

void TRUVeNFSeProviderISSMap::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const TInfConsultaLinkNFSe& i = R.InfConsultaLinkNFSe();
    if (i.NumeroRps <= 0)
        return AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
    // The link query needs the RPS number only, so it has a single segment after the issuer's
    // CNPJ.
    CaminhoConsulta(R, "/QRCode/", {QString::number(i.NumeroRps)});
}

void TRUVeNFSeProviderISSMap::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroRps <= 0)
        return AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
    if (talvex::text::onlyDigits(c.CNPJCPFTomador).isEmpty())
        return AdicionarErro(R, QStringLiteral("X127"), QStringLiteral("CNPJ do Tomador não informado."));
    if (c.MotCancelamento.trimmed().isEmpty())
        return AdicionarErro(R, QStringLiteral("X110"),
                             QStringLiteral("Motivo do Cancelamento não informado."));
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    // This call has no result that stops the method; the error count tested below does.
    ExigirDoEmitente(R, e.WSSenha, "WSSenha", QStringLiteral("a senha do web service"));
    QString cidade;
    // Any error already in the response ends the preparation here. The key has to pass before the
    // cipher is created, because the cipher raises on an empty one.
    if (R.Erros().Count() > 0 || !ChaveCifra(R) || !CodigoCidade(R, cidade))
        return;
    const TCifraCampoISSMap cifra(e.WSChaveAutoriz);
    // The request is written as plain text from its table and parsed back into a tree, because the
    // enciphering works on elements.
    const auto plano = TNFSeRClass::DocumentoDoTexto(
        pedido::escrever(cIsm::pedidos::cancelamento, pedido::Fonte(R, *this), pedido::Ganchos()));
    // This writer only creates the elements and supplies the text options; its GerarXml is not
    // called.
    TNFSeW_ISSMap w(*this);
    TRUVeXmlDocument doc;
    // The text rules have to be applied before the enciphering, as accents and blanks can no
    // longer be reached in the Base64; hence the last argument.
    doc.SetRoot(cifradoIssMap(w, *plano->Root(), cifra, true));
    // Sent without an XML declaration, unlike the RPS, which has one put before each record.
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    R.ArquivoEnvio = QString::fromUtf8(doc.Xml()).trimmed();
    // Only the city follows the operation here; unlike the queries, the path carries neither the
    // CNPJ nor the RPS number.
    FpPath = QStringLiteral("/cancela/") + SegmentoCaminho(cidade);
}

} // namespace providers

} // namespace talvex::nfse
