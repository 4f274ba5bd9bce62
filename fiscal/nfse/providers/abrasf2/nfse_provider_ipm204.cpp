#include "fiscal/nfse/providers/abrasf2/nfse_provider_ipm204.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/nacional/nfse_danfse_nacional.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_ipm.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

constexpr const char* kEsquemaIpm204 = TALVEX_XMLNS_ABRASF;

// Each operation: the message's children inside "net:" + its element, the action the city's namespace
// followed by "#" and the element; the answer below "return".
#define TALVEX_IPM204(Metodo, Elemento, Resposta)                                                            \
    {                                                                                                        \
        .metodo = TMetodo::Metodo, .elemento = "net:" Elemento, .acao = "#" Elemento, .resposta = {          \
            "return",                                                                                        \
            Resposta                                                                                         \
        }                                                                                                    \
    }
const TTabelaCliente& clienteIPM204() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:net", TValorCidade::vcNameSpace}},
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, kEsquemaIpm204}},
        .prefixoAcao = TValorCidade::vcNameSpace,
        .mensagem = {nullptr, TEmbutir::emFilhosDaRaiz},
        .limpeza = {{TLimpeza::lpBody}},
        .operacoes = {
            TALVEX_IPM204(tmRecepcionar, "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"),
            TALVEX_IPM204(tmRecepcionarSincrono, "EnviarLoteRpsSincronoEnvio",
                          "EnviarLoteRpsSincronoResposta"),
            TALVEX_IPM204(tmGerar, "GerarNfseEnvio", "GerarNfseResposta"),
            TALVEX_IPM204(tmConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
            TALVEX_IPM204(tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "ConsultarNFSePorRpsResposta"),
            TALVEX_IPM204(tmConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio", "ConsultarNfseFaixaResposta"),
            TALVEX_IPM204(tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio",
                          "ConsultarNfseServicoPrestadoResposta"),
            TALVEX_IPM204(tmCancelarNFSe, "CancelarNfseEnvio", "CancelarNfseResposta"),
            TALVEX_IPM204(tmSubstituirNFSe, "SubstituirNfseEnvio", "SubstituirNfseResposta"),
        }};
    return t;
}
#undef TALVEX_IPM204

// One ABRASF message, its texts escaped by the XML writer.
QString mensagemAbrasf(const QString& codigo, const QString& texto) {
    TRUVeXmlDocument doc(QStringLiteral("ListaMensagemRetorno"));
    TRUVeXmlNode* m = doc.Root()->AddChild(QStringLiteral("MensagemRetorno"));
    m->AddChild(QStringLiteral("Codigo"))->SetContent(codigo);
    m->AddChild(QStringLiteral("Mensagem"))->SetContent(texto);
    m->AddChild(QStringLiteral("Correcao"));
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    return QString::fromUtf8(doc.Xml()).trimmed();
}

QString textoEntre(const QString& t, const QString& tag) {
    const qsizetype i = t.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    if (i < 0)
        return QString();
    const qsizetype ini = i + tag.size() + 2;
    const qsizetype fim = t.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), ini);
    return fim < 0 ? QString() : t.mid(ini, fim - ini);
}

} // namespace

// --- writer and reader -------------------------------------------------------------------------------------

bool TNFSeW_IPM204::GerarXml() {
    if (VersaoNFSe == TVersaoNFSe::ve204) {
        // The municipal code, the description and the city of the service only in their second places.
        NrOcorrCodTribMun_1 = NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
        NrOcorrCodTribMun_2 = NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 0;
    }
    TNFSeW_ABRASFv2::GerarXml();
    if (NFSe->IBSCBS.Informado())
        if (auto g = GerarIBSCBS(NFSe->IBSCBS))
            Document().Root()->AppendChild(std::move(g));
    return true;
}

TNFSeW_IPM204::No TNFSeW_IPM204::GerarServico() {
    No s = TNFSeW_ABRASFv2::GerarServico();
    const TIBSCBSNfse& n = NFSe->infNFSe.IBSCBS;
    if (s && (n.pRedutor > 0 || n.valores.vBC > 0))
        s->AppendChild(ipm::GerarTotaisIBSCBS(*this, *NFSe));
    return s;
}

QString TNFSeR_IPM204::NormatizarXml(const QString& XML) {
    return TNFSeR_ABRASFv2::NormatizarXml(XML)
        .replace(QStringLiteral("&amp;#13;"), QStringLiteral("\r\n"))
        .trimmed();
}

// --- client ------------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceIPM204::Tabela() const {
    return &clienteIPM204();
}

QString TRUVeNFSeXWebserviceIPM204::ComTeste(const QString& AMSG) const {
    if (!AmbienteHomologacao())
        return AMSG;
    // After the message root's start tag (a declaration before it skipped).
    qsizetype i = AMSG.indexOf(QLatin1Char('<'));
    if (i >= 0 && AMSG.mid(i, 2) == QLatin1String("<?"))
        i = AMSG.indexOf(QLatin1Char('<'), AMSG.indexOf(QLatin1String("?>"), i));
    const qsizetype fim = i < 0 ? -1 : AMSG.indexOf(QLatin1Char('>'), i);
    if (fim < 0 || AMSG.at(fim - 1) == QLatin1Char('/'))
        return AMSG;
    return AMSG.left(fim + 1) + QStringLiteral("<EnvioTeste>1</EnvioTeste>") + AMSG.mid(fim + 1);
}

QString TRUVeNFSeXWebserviceIPM204::Recepcionar(const QString& C, const QString& M) {
    return TRUVeNFSeXWebserviceMisto1::Recepcionar(C, ComTeste(M));
}
QString TRUVeNFSeXWebserviceIPM204::RecepcionarSincrono(const QString& C, const QString& M) {
    return TRUVeNFSeXWebserviceMisto1::RecepcionarSincrono(C, ComTeste(M));
}
QString TRUVeNFSeXWebserviceIPM204::GerarNFSe(const QString& C, const QString& M) {
    return TRUVeNFSeXWebserviceMisto1::GerarNFSe(C, ComTeste(M));
}
QString TRUVeNFSeXWebserviceIPM204::SubstituirNFSe(const QString& C, const QString& M) {
    return TRUVeNFSeXWebserviceMisto1::SubstituirNFSe(C, ComTeste(M));
}

QString TRUVeNFSeXWebserviceIPM204::ObterDANFSE(const QString&, const QString& AMSG) {
    FPMsgOrig = AMSG;
    FPLinhaRest = true;
    return ProcessarMensagem(QString(), AMSG, {}, {});
}

void TRUVeNFSeXWebserviceIPM204::IncluirCabecalhoHttp() {
    if (UsaCabecalhoAutorizacao())
        FPHttpClient->HeaderReq.append(
            {QByteArrayLiteral("Authorization"), ipm::ValorBasic(FPConfiguracoes)});
}

QStringList TRUVeNFSeXWebserviceIPM204::SegredosDerivados() const {
    const QByteArray b = ipm::ValorBasic(FPConfiguracoes);
    return b.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(b.mid(6))};
}

QString TRUVeNFSeXWebserviceIPM204::TratarXmlRetornado(const QString& aXML) {
    if (aXML.contains(QLatin1String("%PDF-")) || FPMimeType == QLatin1String("application/json"))
        return aXML;
    bool json = false;
    QString codigo, mensagem;
    if (ipm::LerRetornoJson(aXML, json, codigo, mensagem))
        return mensagemAbrasf(codigo, ipm::DecodificarReferencias(mensagem));
    if (json)
        return QString();
    QString t = TRUVeNFSeXWebserviceMisto1::TratarXmlRetornado(aXML);
    if (t.contains(QLatin1String("<codigo_html>")))
        t = TNFSeR_IPM::RemoverCodigoHtml(t);
    else if (!t.contains(QLatin1Char('<')))
        // A bare text is the city's message: an error the family's reader finds.
        return mensagemAbrasf(QStringLiteral("999"), ipm::DecodificarReferencias(t.trimmed()));
    if (t.contains(QLatin1String("<retorno><msg>")))
        return mensagemAbrasf(ipm::DecodificarReferencias(textoEntre(t, QStringLiteral("code"))),
                              ipm::DecodificarReferencias(textoEntre(t, QStringLiteral("msg"))));
    // "&#13;" is the city's line break: a CR LF the parser keeps.
    return ipm::EscaparAmp(
               ipm::DecodificarReferencias(t).replace(QStringLiteral("&#13;"), QStringLiteral("&#13;&#10;")))
        .trimmed();
}

namespace providers {

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderIPM204::InstanciarClienteWebservice(TMetodo M) {
    QString url = URLDoMetodo(M);
    TRUVeNFSeXWebservice::TChavesChamada chaves{false, true, TFormatoArq::tfaXml};
    QString mime = QStringLiteral("text/xml"), metodo = QStringLiteral("POST");
    if (M == TMetodo::tmObterDANFSE) {
        url += FPath;
        mime = QStringLiteral("application/json");
        metodo = QStringLiteral("GET");
        chaves = {true, false, TFormatoArq::tfaJson};
    }
    auto c = std::make_unique<TRUVeNFSeXWebserviceIPM204>(&Owner(), M, url, metodo, mime);
    c->SetChavesChamada(chaves);
    c->SetDestinoBytes(&FRetornoBytes);
    return c;
}

void TRUVeNFSeProviderIPM204::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmObterDANFSE)
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

void TRUVeNFSeProviderIPM204::PrepararObterDANFSE(TNFSeObterDANFSEResponse& R) {
    const QString caminho = nacional::CaminhoDanfse(R);
    if (caminho.isEmpty())
        return;
    FPath = caminho;
    R.Metodo = TMetodo::tmObterDANFSE;
    R.ArquivoEnvio = FPath;
}

void TRUVeNFSeProviderIPM204::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& R) {
    nacional::LerRespostaDanfse(*this, R, FRetornoBytes);
}

void TRUVeNFSeProviderIPM204::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    Owner().NotasFiscais().Clear();
    TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporFaixa(R);
}

void TRUVeNFSeProviderIPM204::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R) {
    Owner().NotasFiscais().Clear();
    TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoPrestado(R);
}

} // namespace providers

} // namespace talvex::nfse
