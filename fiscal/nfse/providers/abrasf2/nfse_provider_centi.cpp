/*
 * Issues, queries by RPS and cancels single notes for a city whose service answers in JSON. The
 * writer adjusts the family's RPS layout, the client's TratarRespostaJson turns each JSON answer
 * into XML, and the provider's TratarRetorno methods then read that XML through LerRetorno.
 * Emission and the query share ArmazenarCompNfse, which files a returned note among the owner's
 * notes; cancellation only checks the returned status. Failures met while reading are added to the
 * response's errors.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_centi.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/c14n_exclusiva.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

const QString kNameSpaceCenti = QStringLiteral(TALVEX_XMLNS_CENTI);

// The message member of a JSON answer, by the names such answers use.
QString textoJson(const TRUVeJSONObject& j, std::initializer_list<const char*> nomes) {
    // The order of the names is their precedence. A null, an object or an array is passed over, so
    // with an object under "erro" and "Falha" under "error" the result is "Falha". The first plain
    // value found ends the search, even when it trims to nothing.
    for (const char* n : nomes) {
        const TRUVeJSONValue* v = j.Find(QLatin1String(n));
        if (v && !v->isNull() && v->kind() != TRUVeJSONValue::Kind::Object &&
            v->kind() != TRUVeJSONValue::Kind::Array)
            return v->asString().trimmed();
    }
    return QString();
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

void TNFSeW_Centi202::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoEmissao = FormatoCompetencia = TRUVeTipoCampo::tcDatHor;
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    FormatoItemListaServico =
        Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("NaoFormatarItemServico"))
            ? TFormatoItemListaServico::filsSemFormatacao
            : TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    // The city's declaration carries no Id: its signature covers the whole document.
    GerarIDDeclaracao = false;
    // These counts say how often an element may appear, and -1 leaves it out. OrdemServico below
    // still lists some of the suppressed ones, such as the withholding party: the list settles the
    // order, the counts settle the presence.
    NrOcorrCodTribMun_1 = 1;
    NrOcorrIssRetido = NrOcorrInscEstTomador_2 = 0;
    for (int* p :
         {&NrOcorrValorIss, &NrOcorrDescCond, &NrOcorrRespRetencao, &NrOcorrExigibilidadeISS,
          &NrOcorrCodigoCNAE, &NrOcorrCompetencia, &NrOcorrOptanteSimplesNacional, &NrOcorrIncentCultural})
        *p = -1;
    using E = TElementoServico;
    // esCodigoNbs is the one element of this list that GerarElementoServico writes itself; the
    // rest go to the family.
    OrdemServico = {E::esIssRetido,        E::esResponsavelRetencao, E::esItemListaServico,
                    E::esCodigoNbs,        E::esCodigoCnae,          E::esCodigoTributacaoMunicipio_1,
                    E::esDiscriminacao_1,  E::esCodigoMunicipio_1,   E::esCodigoPais,
                    E::esExigibilidadeISS, E::esMunicipioIncidencia, E::esNumeroProcesso,
                    E::esListaItensServico};
}

void TNFSeW_Centi202::GerarElementoServico(GrupoWriter& g, TElementoServico AElemento) {
    namespace s = campos::abrasf2::Servico;
    if (AElemento != TElementoServico::esCodigoNbs)
        return TNFSeW_ABRASFv2::GerarElementoServico(g, AElemento);
    // Zero-filled to 12; a longer code keeps its first 12.
    const QString nbs = NFSe->Servico.CodigoNBS.trimmed();
    // "115022000" becomes "000115022000", and "1234567890123" becomes "123456789012". Dots are not
    // removed and count as characters. An empty code stays empty instead of turning into twelve
    // zeros, which would pass for a real value.
    g.campo(s::CodigoNbs.campo.comTamanho(1, 12),
            nbs.isEmpty() ? QString() : nbs.left(12).rightJustified(12, QLatin1Char('0')),
            ocorrencias(s::CodigoNbs));
}

// --- client ------------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceCenti202::TratarRespostaJson(const TRUVeJSONObject& J, const QString& ATexto) {
    // An answer that carries the note's XML is passed on untouched; textoJson has trimmed it, so
    // the first character is enough to recognise it. Anything else becomes a return-message list
    // in the family's shape, so that the ordinary reading code can report it.
    const QString xml = textoJson(J, {"xml", "Xml", "XML"});
    if (xml.startsWith(QLatin1Char('<')))
        return xml;
    QString msg = textoJson(
        J, {"mensagem", "Mensagem", "message", "Message", "erro", "Erro", "error", "descricao", "Descricao"});
    // With no known message member the whole body becomes the text, so that the answer is not
    // lost.
    if (msg.isEmpty())
        msg = ATexto;
    QString codigo = textoJson(J, {"codigo", "Codigo", "code", "status"});
    // A body with "message" set to "Falha", no code member and HTTP status 500 gives the code
    // "HTTP 500" and the text "Falha".
    if (codigo.isEmpty())
        codigo = QStringLiteral("HTTP %1").arg(StatusHttp());
    // Code and text are escaped because they come from JSON, where "<" and "&" are ordinary
    // characters that would break the XML built here.
    return QStringLiteral("<a><ListaMensagemRetorno><MensagemRetorno><Codigo>") + EscaparTextoXml(codigo) +
           QStringLiteral("</Codigo><Mensagem>") + EscaparTextoXml(msg) +
           QStringLiteral("</Mensagem></MensagemRetorno></ListaMensagemRetorno></a>");
}

namespace providers {

using namespace abrasf2;

void TRUVeNFSeProviderCenti202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The family's settings come first: the lines below replace some of them and would be
    // overwritten in the opposite order.
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.CancPreencherCodVerificacao = true;
    // The three operations the client has, and no other.
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    // Assigning a fresh object through the reference wipes whatever the family's configuration had
    // offered, so a service has to be named on the next line to be available.
    s = TRUVeNFSeXServicosDispobilizados();
    s.EnviarUnitario = s.ConsultarRps = s.CancelarNfse = true;
    // The password travels JSON-escaped: masked in that form too.
    g.FormasSegredo |= fsJson;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.RpsGerarNFSe = a.CancelarNFSe = a.RpsSubstituirNFSe = true;
    ConfigWebServices.VersaoDados = QStringLiteral("2.02");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.02");
    DefinirTodosNameSpaces(kNameSpaceCenti);
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    // With validation off, no schema file is set for this provider, unlike for the family's other
    // cities.
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderCenti202::SituacaoTributariaToStr(TnfseSituacaoTributaria t) {
    // Only these two values have a code to send; any other, stSubstituicao included, gives an
    // empty text.
    switch (t) {
    case TnfseSituacaoTributaria::stRetencao:
        return QStringLiteral("1");
    case TnfseSituacaoTributaria::stNormal:
        return QStringLiteral("2");
    default:
        return QString();
    }
}

TnfseSituacaoTributaria TRUVeNFSeProviderCenti202::StrToSituacaoTributaria(bool& ok, const QString& s) {
    // The codes this provider writes ("2" a normal ISS), so that an RPS or INI file written here reads back
    // as it was; the city's answers, where "2" is a substitution, are read by the reader with their table.
    ok = true;
    const QString t = s.trimmed();
    if (t == QLatin1String("1"))
        return TnfseSituacaoTributaria::stRetencao;
    // "0" is accepted as well as the "2" written here, since "0" is the city's own code for a
    // normal ISS.
    if (t == QLatin1String("0") || t == QLatin1String("2"))
        return TnfseSituacaoTributaria::stNormal;
    // An empty text is a valid reading, stNenhum with ok true, and so differs from an unknown
    // code.
    if (t.isEmpty())
        return TnfseSituacaoTributaria::stNenhum;
    // An unknown code such as "9" also returns stNormal, so the caller has to look at ok before
    // using the value.
    ok = false;
    return TnfseSituacaoTributaria::stNormal;
}

QString TRUVeNFSeProviderCenti202::SituacaoTributariaDescricao(TnfseSituacaoTributaria t) {
    // The digits follow the table of the city's answers, not the codes SituacaoTributariaToStr
    // writes: stNormal is "0" here and "2" there.
    switch (t) {
    case TnfseSituacaoTributaria::stRetencao:
        return QStringLiteral("1 - Sim");
    case TnfseSituacaoTributaria::stNormal:
        return QString::fromUtf8("0 - Não");
    case TnfseSituacaoTributaria::stSubstituicao:
        return QString::fromUtf8("2 - Substituição");
    default:
        return QString();
    }
}

TnfseSimNao TRUVeNFSeProviderCenti202::StrToSimNao(bool& ok, const QString& s) {
    // The city's "S" and "N", and the family's "1" and "2" its writer puts in the RPS it sends.
    const QString t = s.trimmed();
    ok = true;
    if (t == QLatin1String("S") || t == QLatin1String("1"))
        return TnfseSimNao::snSim;
    // An empty text counts as "no" and is not an error; anything outside the two lists clears ok.
    if (t.isEmpty() || t == QLatin1String("N") || t == QLatin1String("2"))
        return TnfseSimNao::snNao;
    ok = false;
    return TnfseSimNao::snSim; // the table's first value, as the table reads
}

void TRUVeNFSeProviderCenti202::PrepararEmite(TNFSeEmiteResponse& R) {
    // Exclusive canonicalisation for this emission's signatures only.
    const abrasf::TC14NExclusiva exclusiva(Owner().SSL());
    TRUVeNFSeProviderABRASFv2::PrepararEmite(R);
}

void TRUVeNFSeProviderCenti202::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                         TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    const QString motivo = i.MotCancelamento.trimmed();
    // A blank reason leaves the element out altogether instead of sending it empty.
    P.Motivo = motivo.isEmpty()
                   ? QString()
                   : el(QString(), QStringLiteral("DescricaoCancelamento"), EscaparTextoXml(motivo));
    // The message is written without prefixes and in the city's own arrangement: the verification
    // code, the reason and the note's key, as an "Id" element, all stand inside IdentificacaoNfse,
    // while the cancellation code follows after it.
    R.ArquivoEnvio =
        QStringLiteral("<CancelarNfseEnvio") + P.NameSpace +
        QStringLiteral("><Pedido><InfPedidoCancelamento>") + QStringLiteral("<IdentificacaoNfse>") +
        el(QString(), QStringLiteral("Numero"), EscaparTextoXml(i.NumeroNFSe)) +
        el(QString(), QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(e.CNPJ, QString())) +
        MontarTagInscricaoMunicipal(e.InscMun, QString()) +
        el(QString(), QStringLiteral("CodigoMunicipio"),
           QString::number(Owner().Configuracoes().Geral().CodigoMunicipio())) +
        P.CodigoVerificacao + P.Motivo + el(QString(), QStringLiteral("Id"), EscaparTextoXml(i.ChaveNFSe)) +
        QStringLiteral("</IdentificacaoNfse>") +
        el(QString(), QStringLiteral("CodigoCancelamento"), EscaparTextoXml(i.CodCancelamento)) +
        QStringLiteral("</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>");
}

bool TRUVeNFSeProviderCenti202::ArmazenarCompNfse(No comp, TNFSeWebserviceResponse& R, bool porNumero) {
    const No inf = filho(filho(comp, nota::Nfse), nota::InfNfse::nome);
    if (!inf) {
        AdicionarErro(R, QStringLiteral("X204"),
                      QStringLiteral("NFSe sem o grupo Nfse/InfNfse na resposta: a nota não foi guardada."));
        return false;
    }
    // These fields are overwritten by every note stored, so after a list of several the response
    // holds the number and code of the last one.
    R.NumeroNota = texto(inf, nota::InfNfse::Numero);
    R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
    if (porNumero)
        R.Data = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
    TNotasFiscais& notas = Owner().NotasFiscais();
    // A query looks for the note by its NFS-e number first and falls back on the RPS number;
    // emission goes straight to the RPS number.
    TNotaFiscal* nota = porNumero ? notas.FindByNFSe(R.NumeroNota) : nullptr;
    if (!nota)
        nota = notas.FindByRps(texto(inf, nota::IdentificacaoRps::nome));
    // nota may still be null here, when neither search found it; from this point on the note
    // returned by the call is the one to use.
    nota = AtribuirXmlNFSe(nota, comp);
    GravarArquivoNFSe(*nota);
    return true;
}

void TRUVeNFSeProviderCenti202::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, [&](No raiz) {
        // Date and protocol are read in every mode, before the mode is tested, so the other modes
        // end with the receipt data alone.
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        if (R.ModoEnvio != TmodoEnvio::meLoteSincrono && R.ModoEnvio != TmodoEnvio::meUnitario)
            return;
        for (const TRUVeXmlNode* comp : CompNfseDaLista(filho(raiz, nota::ListaNfse), R))
            if (!ArmazenarCompNfse(comp, R, false))
                return;
    });
}

void TRUVeNFSeProviderCenti202::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerRetorno(R, [&](No raiz) {
        const TRUVeXmlNodeArray comps = CompNfseDaLista(filho(raiz, nota::ListaNfse), R);
        if (comps.empty())
            return;
        // Only the first note of the list is read, as the query asks for a single RPS.
        const No comp = comps.front();
        // The cancellation is read before the note and does not end the reading: a cancelled note
        // is still stored below. A cancellation group without its confirmation does end it, with
        // an error and nothing stored.
        if (const No bloco = filho(comp, canc::NfseCancelamento)) {
            const No conf = filho(bloco, canc::Confirmacao::nome, canc::ConfirmacaoCancelamento);
            if (!conf) {
                AdicionarErro(R, QStringLiteral("X204"),
                              QString::fromUtf8("Confirmação do Cancelamento não encontrada."));
                return;
            }
            R.DataCanc = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
            // Cleared first so that no earlier description remains when the confirmation has no
            // usable date.
            R.DescSituacao.clear();
            if (positiva(R.DataCanc))
                R.DescSituacao = QStringLiteral("Nota Cancelada");
        }
        if (!filho(comp, nota::Nfse)) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        ArmazenarCompNfse(comp, R, true);
    });
}

void TRUVeNFSeProviderCenti202::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerRetorno(R, [&](No raiz) {
        const TRUVeXmlNodeArray comps = CompNfseDaLista(filho(raiz, nota::ListaNfse), R);
        if (comps.empty())
            return;
        const No inf = filho(filho(comps.front(), nota::Nfse), nota::InfNfse::nome);
        if (!inf) {
            AdicionarErro(R, QStringLiteral("X204"),
                          QString::fromUtf8("Confirmação do Cancelamento não encontrada."));
            return;
        }
        // The city confirms by returning the note itself, with status "3". Any other status, and a
        // missing one, which reads as empty, is an error; SucessoCanc is set only on the exact
        // match.
        if (texto(inf, nota::Rps::Status) != QLatin1String("3"))
            AdicionarErro(R, QStringLiteral("X204"),
                          QString::fromUtf8("Confirmação do Cancelamento não encontrada."));
        else
            R.SucessoCanc = true;
    });
}

} // namespace providers

} // namespace talvex::nfse
