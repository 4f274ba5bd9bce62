/*
 * Runs each service operation of a provider through one template, Executar, to which the public
 * methods hand a set of steps. The message is prepared, signed, checked, sent and read back, with
 * all data passing through the operation's response record in the component. An error in that
 * record stops the work before the next step, so hooks report problems by adding errors.
 * Exceptions raised before sending reach the caller, while those from sending or from reading the
 * answer become errors of the record. Login sessions and substitution are built on top of the same
 * template.
 */
#include "fiscal/nfse/nfse_provider_base.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// Qt replaces "&", "<", ">" and the double quote but leaves the apostrophe, so the result suits
// element text and double-quoted attributes, not single-quoted ones.
QString EscaparTextoXml(const QString& AValor) {
    return AValor.toHtmlEscaped();
}

// The owner is refused here when null, which is why the other methods use FAOwner without testing
// it. The provider does not own it.
TRUVeNFSeXProvider::TRUVeNFSeXProvider(TRUVeNFSeX* AOwner) : FAOwner(AOwner) {
    if (!AOwner)
        throw ERUVeDFeException(QStringLiteral("Componente RUVeNFSeX não informado"));
}

TRUVeNFSeXProvider::~TRUVeNFSeXProvider() = default;

// A step of its own after construction: called from the constructor, DefinirConfiguracao would not
// reach an override in the derived provider.
void TRUVeNFSeXProvider::Inicializar() {
    DefinirConfiguracao(FAOwner->Configuracoes());
}

// The records belong to the component, not to the provider; callers fill in a request there before
// starting the operation.
TWebServices& TRUVeNFSeXProvider::Respostas() const {
    return FAOwner->WebService();
}

QTimeZone TRUVeNFSeXProvider::FusoDaCidade() const {
    const TGeralConfNFSe& g = FAOwner->Configuracoes().Geral();
    return FFuso.De(&g.PIniParams(), g.CodigoMunicipio());
}

void TRUVeNFSeXProvider::AdicionarErro(TNFSeWebserviceResponse& Response, const QString& ACodigo,
                                       const QString& ADescricao) {
    // Add returns the new item already in the list, so it is filled in place.
    TNFSeEventoCollectionItem* e = Response.Erros().Add();
    e->Codigo = ACodigo;
    e->Descricao = ADescricao;
}

// Copies the alerts of the last reading into a response. An empty origin adds no prefix, otherwise
// the text becomes "origin: alert".
void TRUVeNFSeXProvider::RepassarAlertasLeitura(TNFSeWebserviceResponse& Response, const QString& AOrigem) {
    for (const QString& a : FAlertasLeitura)
        Response.Alertas().Add()->Descricao = AOrigem.isEmpty() ? a : AOrigem + QStringLiteral(": ") + a;
}

// Resets only what an operation produces. The request fields share the same record and were set by
// the caller, so they must not be touched here.
void TRUVeNFSeXProvider::LimparListas(TNFSeWebserviceResponse& R) {
    R.Sucesso = false;
    R.Erros().Clear();
    R.Alertas().Clear();
    R.Resumos().Clear();
}

// Records a missing setting as an error instead of raising, so several checks in a row report
// everything that is missing at once. A value made only of blanks counts as missing.
void TRUVeNFSeXProvider::ExigirDoEmitente(TNFSeWebserviceResponse& R, const QString& AValor,
                                          const char* APropriedade, const QString& AOque) {
    if (AValor.trimmed().isEmpty())
        AdicionarErro(
            R, QStringLiteral("X006"),
            QStringLiteral("O provedor %1 exige %2: informe Configuracoes.Geral.Emitente.%3 nas "
                           "configurações da NFS-e.")
                .arg(FAOwner->Configuracoes().Geral().xProvedor(), AOque, QLatin1String(APropriedade)));
}

namespace {

// Picks the configuration half for the environment. The result refers into AConfig and is valid
// only as long as it.
const TWebserviceInfo& ambienteAtual(const TConfigWebServices& AConfig, bool AHomologacao) {
    return AHomologacao ? AConfig.Homologacao() : AConfig.Producao();
}

} // namespace

// An empty namespace would go unnoticed into the message, so it is stopped here. The error names
// the key of the city table that must be filled for the current environment.
void TRUVeNFSeXProvider::ExigirXMLNameSpaceDaCidade(TNFSeWebserviceResponse& R) {
    const bool hom = FAOwner->Configuracoes().WebServices().AmbienteCodigo() == 2;
    if (ValorCidade(ambienteAtual(ConfigWebServices, hom), TValorCidade::vcXMLNameSpace).isEmpty())
        AdicionarErro(
            R, QStringLiteral("X006"),
            QStringLiteral("A tabela de cidades não informa o namespace das mensagens do provedor %1 "
                           "(%2): informe-o na tabela de serviços. Nada foi enviado.")
                .arg(FAOwner->Configuracoes().Geral().xProvedor(),
                     ChaveCidade(TValorCidade::vcXMLNameSpace, hom)));
}

// The same check for the namespace of the service itself, which can be missing independently of
// the message namespace.
void TRUVeNFSeXProvider::ExigirNameSpaceDaCidade(TNFSeWebserviceResponse& R) {
    const bool hom = FAOwner->Configuracoes().WebServices().AmbienteCodigo() == 2;
    if (ValorCidade(ambienteAtual(ConfigWebServices, hom), TValorCidade::vcNameSpace).isEmpty())
        AdicionarErro(R, QStringLiteral("X006"),
                      QStringLiteral("A tabela de cidades não informa o namespace do serviço do provedor %1 "
                                     "(%2): informe-o na tabela de serviços. Nada foi enviado.")
                          .arg(FAOwner->Configuracoes().Geral().xProvedor(),
                               ChaveCidade(TValorCidade::vcNameSpace, hom)));
}

// Gives the configured value as it is, possibly empty. Providers that set RequerXMLNameSpace have
// the empty case stopped by Executar before their preparing hook runs.
QString TRUVeNFSeXProvider::XMLNameSpaceDaCidade() const {
    return ValorCidade(
        ambienteAtual(ConfigWebServices, ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao),
        TValorCidade::vcXMLNameSpace);
}

QString TRUVeNFSeXProvider::NameSpaceDaCidade() const {
    return ValorCidade(
        ambienteAtual(ConfigWebServices, ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao),
        TValorCidade::vcNameSpace);
}

// With ASenha and both settings blank, two errors are added, so the user can correct both in one
// go.
void TRUVeNFSeXProvider::ExigirLogin(TNFSeWebserviceResponse& R, bool ASenha) {
    const TEmitenteConfNFSe& e = FAOwner->Configuracoes().Geral().Emitente;
    ExigirDoEmitente(R, e.WSUser, "WSUser", QStringLiteral("o usuário do web service"));
    if (ASenha)
        ExigirDoEmitente(R, e.WSSenha, "WSSenha", QStringLiteral("a senha do web service"));
}

// Both checks describe the key in the same words; the property name in the message tells the user
// which one to fill in.
void TRUVeNFSeXProvider::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    const TRUVeNFSeXAutenticacao& a = ConfigGeral.Autenticacao();
    const TEmitenteConfNFSe& e = FAOwner->Configuracoes().Geral().Emitente;
    const QString chave = QStringLiteral("a chave da empresa");
    if (a.RequerChaveAcesso)
        ExigirDoEmitente(R, e.WSChaveAcesso, "WSChaveAcesso", chave);
    if (a.RequerChaveAutorizacao)
        ExigirDoEmitente(R, e.WSChaveAutoriz, "WSChaveAutoriz", chave);
}

// Each namespace is asked for only if the provider's configuration says it needs it, and both can
// be reported together.
void TRUVeNFSeXProvider::VerificarNameSpacesRequeridos(TNFSeWebserviceResponse& R) {
    if (ConfigGeral.RequerXMLNameSpace)
        ExigirXMLNameSpaceDaCidade(R);
    if (ConfigGeral.RequerNameSpace)
        ExigirNameSpaceDaCidade(R);
}

// --- the operation template -------------------------------------------------------------------------------

void TRUVeNFSeXProvider::Executar(TNFSeWebserviceResponse& R, const Passos& p, bool ALimpar) {
    // Emite and SubstituiNFSe pass false because they clear the record themselves and do work of
    // their own before coming here.
    if (ALimpar) {
        LimparListas(R);
        FAOwner->SetStatus(p.status);
    }
    // A hook that raises must not leave the component looking busy.
    auto parar = [this] { FAOwner->SetStatus(TStatusRUVeNFSe::stNFSeIdle); };
    // Runs one step and says whether to go on. An exception sets the status to idle and is passed
    // on; errors in the record set it to idle and give false, on which the caller returns at once.
    const auto etapa = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            parar();
            throw;
        }
        // The count covers the whole record, not just this step, so with ALimpar false an error
        // left by earlier work stops the operation at the first step.
        if (R.Erros().Count() > 0) {
            parar();
            return false;
        }
        return true;
    };
    // A city that authenticates by token gets none built without one that is valid.
    if (ConfigGeral.Autenticacao().RequerToken && p.metodo() != TMetodo::tmGerarToken) {
        // GerarToken itself is exempt, or the first token could never be obtained. An empty text
        // from TokenInvalido means the token can be used.
        const QString erro = TokenInvalido(&Respostas().GerarToken());
        if (!erro.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X006"), erro);
            parar();
            return;
        }
    }
    // A namespace the city table leaves empty cannot even be written: nothing is built without it.
    if (!etapa([&] { VerificarNameSpacesRequeridos(R); }) || !etapa(p.preparar) || !etapa(p.assinar))
        return;
    // A key the city requires and the settings leave empty would go as an unauthenticated request.
    if (!etapa([&] { VerificarChavesRequeridas(R); }))
        return;
    // Asked for only now because preparing or signing may settle it, as when PrepararEmite
    // resolves the send mode. From here on the method is fixed.
    const TMetodo m = p.metodo();
    // Validation sees the signed message in its own form, before AjustarArquivoEnvio changes it
    // for the journey.
    if (!etapa([&] { ValidarMensagemSchema(R, m); }))
        return;
    if (p.ajustarEnvio && !etapa([&] { R.ArquivoEnvio = AjustarArquivoEnvio(R.ArquivoEnvio, m); }))
        return;

    // Declared outside the try so that the handler can still read the envelopes of a request that
    // failed.
    std::unique_ptr<TRUVeNFSeXWebservice> cliente;
    // From here on failures no longer leave as exceptions but become error X999 in the record.
    // This includes a failure to create the client.
    try {
        FAOwner->SetStatus(p.statusEnvio);
        cliente = InstanciarClienteWebservice(m);
        if (p.prefixo)
            cliente->SetPrefixo(p.prefixo());
        if (p.antesDeEnviar)
            p.antesDeEnviar(*cliente);
        // A pointer to the client's member function. It is fetched just before use because the
        // lambda may depend on, or change, what the earlier steps left in the record.
        const Cliente op = p.cliente();
        R.ArquivoRetorno = ((*cliente).*op)(CabecalhoDoEnvio(), R.ArquivoEnvio);
        // Provisional: it says only that an answer arrived. The final value is worked out at the
        // end.
        R.Sucesso = true;
        // The record outlives the operation, so it keeps the masked form of what was sent.
        R.EnvelopeEnvio = cliente->EnvioMascarado();
        R.EnvelopeRetorno = cliente->Retorno();
        if (p.copiarHtml)
            R.HtmlRetorno = cliente->HtmlRetorno();
    } catch (const std::exception& e) {
        // Null when creating the client was what failed; otherwise the envelopes are kept for
        // diagnosis.
        if (cliente) {
            R.EnvelopeEnvio = cliente->EnvioMascarado();
            R.EnvelopeRetorno = cliente->Retorno();
        }
        // Needed because the failure may come after the flag was set, while the envelopes were
        // being copied.
        R.Sucesso = false;
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: ") + QString::fromUtf8(e.what()));
    }
    // All that is needed has been copied, so the client is released before the answer is read.
    cliente.reset();

    if (!R.Sucesso) {
        parar();
        return;
    }
    FAOwner->SetStatus(TStatusRUVeNFSe::stNFSeAguardaProcesso);
    // Every provider's reading of the answer runs inside this one guard: a value it cannot read becomes the
    // answer's error naming it, and success is the absence of errors.
    FAlertasDaResposta.clear();
    // The alerts and this count are gathered by AlertasDaNota while the answer is read, so both
    // must start empty.
    FNotasDaResposta = 0;
    // Must be a named object: it lasts to the end of the method and so covers both the reading and
    // the content check. A temporary would end on this line.
    const EscopoResposta escopo(*this);
    // What the answer's reading sets is told from what the response held before it.
    const QStringList antes = MarcasDaResposta(R);
    try {
        p.tratar();
    } catch (const std::exception& e) {
        // The exception stops here. What was read before it stays in the record, and the alerts
        // gathered so far are still delivered below.
        AdicionarFalhaLeitura(R, e, false);
    }
    for (const QString& a : std::as_const(FAlertasDaResposta))
        R.Alertas().Add()->Descricao = a;
    FAlertasDaResposta.clear();
    // An answer the reading found no fault in is still no success when it lacks what the operation asks.
    if (R.Erros().Count() == 0)
        ConferirConteudoResposta(R, m, antes, FNotasDaResposta > 0);
    parar();
    // Worked out last, so errors from the reading and from the content check both count.
    R.Sucesso = R.Erros().Count() == 0;
}

namespace {

// Maps the send mode to the service method. The unit mode has no case of its own and falls to
// tmGerar, as does a mode still left automatic.
TMetodo metodoPorModo(TmodoEnvio m) {
    switch (m) {
    case TmodoEnvio::meLoteAssincrono:
        return TMetodo::tmRecepcionar;
    case TmodoEnvio::meLoteSincrono:
        return TMetodo::tmRecepcionarSincrono;
    case TmodoEnvio::meTeste:
        return TMetodo::tmTeste;
    default:
        return TMetodo::tmGerar;
    }
}

using W = TRUVeNFSeXWebservice;

} // namespace

// Declares p in the caller's scope, so it can be used once per function and adjusted afterwards.
// The lambdas capture by reference, which is sound because Executar finishes before the function
// returns. Metodo is evaluated anew at each call, so an expression such as R.Metodo gives the
// value at that moment, not the one at setup.
#define TALVEX_PASSOS(Op, R, Status, Metodo, Chamada)                                                        \
    Passos p;                                                                                                \
    p.status = TStatusRUVeNFSe::Status;                                                                      \
    p.preparar = [&] { Preparar##Op(R); };                                                                   \
    p.assinar = [&] { Assinar##Op(R); };                                                                     \
    p.tratar = [&] { TratarRetorno##Op(R); };                                                                \
    p.metodo = [&] { return Metodo; };                                                                       \
    p.cliente = [] { return &W::Chamada; };

void TRUVeNFSeXProvider::Emite() {
    TNFSeEmiteResponse& R = Respostas().Emite();
    LimparListas(R);
    FAOwner->SetStatus(TStatusRUVeNFSe::stNFSeRecepcao);
    // The provider's preferred mode is written back into the record, so the caller can see which
    // one was used.
    if (R.ModoEnvio == TmodoEnvio::meAutomatico)
        R.ModoEnvio = ConfigGeral.ModoEnvio;
    // The limits are placed in the record before preparing, with a separate maximum for the unit
    // mode.
    R.MinRps = ConfigGeral.NumMinRpsEnviar;
    R.MaxRps =
        R.ModoEnvio == TmodoEnvio::meUnitario ? ConfigGeral.NumMaxRpsGerar : ConfigGeral.NumMaxRpsEnviar;
    TALVEX_PASSOS(Emite, R, stNFSeRecepcao, metodoPorModo(R.ModoEnvio), GerarNFSe)
    p.cliente = [&R]() -> Cliente {
        // Must agree with metodoPorModo: one chooses the method the client is created for, the
        // other the call made on it. A new mode needs a case in both.
        switch (R.ModoEnvio) {
        case TmodoEnvio::meLoteAssincrono:
            return &W::Recepcionar;
        case TmodoEnvio::meLoteSincrono:
            return &W::RecepcionarSincrono;
        case TmodoEnvio::meTeste:
            return &W::TesteEnvio;
        default:
            return &W::GerarNFSe;
        }
    };
    p.prefixo = [&R] { return R.NumeroLote; };
    // The message is adjusted after validation; of the operations here only this one and
    // EnviarEvento ask for it.
    p.ajustarEnvio = true;
    p.copiarHtml = metodoPorModo(R.ModoEnvio) == TMetodo::tmGerar;
    // The mode may be resolved by PrepararEmite: the HTML copy follows it.
    p.antesDeEnviar = [&R, &p](W&) { p.copiarHtml = metodoPorModo(R.ModoEnvio) == TMetodo::tmGerar; };
    // The record was cleared at the top of this method, so it is not cleared again.
    Executar(R, p, false);
}

// --- the login session -------------------------------------------------------------------------------------

void TRUVeNFSeXProvider::PrepararAbreSessao(TNFSeAbreSessaoResponse&) {
    // A provider whose city has no login inherits this refusal; one that uses ExecutarEmSessao
    // supplies its own version.
    Recusar(QStringLiteral("Abrir Sessão"));
}

void TRUVeNFSeXProvider::PrepararFechaSessao(TNFSeFechaSessaoResponse&) {
    Recusar(QStringLiteral("Fechar Sessão"));
}

// Meant for hooks running inside ExecutarEmSessao. Outside a session it is empty, because the hash
// is erased when the session ends.
QString TRUVeNFSeXProvider::HashSessao() const {
    return Respostas().AbreSessao().HashIdent;
}

// Wraps an operation between a login and a logout, each run through Executar with its own record.
// The operation runs only if the login yields a hash, and the session is closed whether it
// succeeds or raises.
void TRUVeNFSeXProvider::ExecutarEmSessao(TNFSeWebserviceResponse& R, const QString& ALote,
                                          const std::function<void()>& AOperacao) {
    TNFSeAbreSessaoResponse& abre = Respostas().AbreSessao();
    TNFSeFechaSessaoResponse& fecha = Respostas().FechaSessao();
    // Both records are emptied first, so a hash from an earlier session cannot pass for a new
    // login.
    abre.Clear();
    fecha.Clear();
    abre.NumeroLote = ALote;
    Passos p;
    p.status = TStatusRUVeNFSe::stNFSeAbrirSessao;
    p.preparar = [&] { PrepararAbreSessao(abre); };
    // The login message is not signed, but Executar calls this step without testing it, so it must
    // not be left unset.
    p.assinar = [] {};
    p.tratar = [&] { TratarRetornoAbreSessao(abre); };
    p.metodo = [] { return TMetodo::tmAbrirSessao; };
    p.cliente = [] { return &W::AbrirSessao; };
    p.prefixo = [ALote] { return ALote; };
    // Whatever happens, the hash is masked in what stays and forgotten.
    const auto esquecer = [&] {
        // A copy is taken because the field itself is cleared below. With no hash there is nothing
        // to mask.
        const QString hash = abre.HashIdent;
        if (!hash.isEmpty())
            for (QString* t : {&R.ArquivoEnvio, &R.EnvelopeEnvio, &abre.ArquivoRetorno, &abre.EnvelopeRetorno,
                               &fecha.ArquivoEnvio, &fecha.EnvelopeEnvio})
                *t = mascararSegredos(*t, {hash});
        abre.HashIdent.clear();
        fecha.HashIdent.clear();
    };
    // Executar passes on exceptions from the steps before sending, and the hash has to be
    // forgotten on that path too.
    try {
        Executar(abre, p);
    } catch (...) {
        esquecer();
        throw;
    }
    // The hash decides, not the error list: a login that gives messages along with a hash is still
    // an open session.
    if (abre.HashIdent.isEmpty()) {
        LimparListas(R);
        // The login's own errors explain the failure best, so X215 is added only when there are
        // none.
        for (int i = 0; i < abre.Erros().Count(); ++i)
            *R.Erros().Add() = *abre.Erros()[i];
        if (R.Erros().Count() == 0)
            AdicionarErro(
                R, QStringLiteral("X215"),
                QStringLiteral("O login não abriu uma sessão: nada foi enviado. Confira o usuário e a "
                               "senha do web service."));
        esquecer();
        return;
    }
    // Closes the session without ever failing the operation: the operation has already had its
    // effect, so a failed logout is reported only as alerts.
    const auto fechar = [&] {
        fecha.NumeroLote = ALote;
        fecha.HashIdent = abre.HashIdent;
        Passos q;
        q.status = TStatusRUVeNFSe::stNFSeFecharSessao;
        q.preparar = [&] { PrepararFechaSessao(fecha); };
        q.assinar = [] {};
        q.tratar = [&] { TratarRetornoFechaSessao(fecha); };
        q.metodo = [] { return TMetodo::tmFecharSessao; };
        q.cliente = [] { return &W::FecharSessao; };
        q.prefixo = [ALote] { return ALote; };
        // Caught here because this also runs while an exception from the operation is being
        // handled. One escaping from here would take its place.
        try {
            Executar(fecha, q);
        } catch (const std::exception& e) {
            AdicionarErro(fecha, QStringLiteral("X999"), QString::fromUtf8(e.what()));
        }
        for (int i = 0; i < fecha.Erros().Count(); ++i) {
            TNFSeEventoCollectionItem* a = R.Alertas().Add();
            *a = *fecha.Erros()[i];
            a->Descricao = QStringLiteral("A sessão não foi encerrada: ") + a->Descricao;
        }
        // Comes last because the logout request carries the hash and its stored texts must be
        // masked as well.
        esquecer();
    };
    // An operation that raises still has its session closed before the exception goes on to the
    // caller.
    try {
        AOperacao();
    } catch (...) {
        fechar();
        throw;
    }
    // The login's messages beside an open session are the operation's alerts.
    for (int i = 0; i < abre.Erros().Count(); ++i)
        *R.Alertas().Add() = *abre.Erros()[i];
    // Called after the login's messages are added, so they come before any logout alert. Those
    // messages could not be added before the operation, which may clear the record's lists when it
    // starts.
    fechar();
}

void TRUVeNFSeXProvider::ConsultaSituacao() {
    TNFSeConsultaSituacaoResponse& R = Respostas().ConsultaSituacao();
    TALVEX_PASSOS(ConsultaSituacao, R, stNFSeConsultaSituacao, TMetodo::tmConsultarSituacao,
                  ConsultarSituacao)
    p.prefixo = [&R] { return R.Protocolo; };
    Executar(R, p);
}

void TRUVeNFSeXProvider::ConsultaLoteRps() {
    TNFSeConsultaLoteRpsResponse& R = Respostas().ConsultaLoteRps();
    TALVEX_PASSOS(ConsultaLoteRps, R, stNFSeConsulta, TMetodo::tmConsultarLote, ConsultarLote)
    p.prefixo = [&R] { return R.Protocolo; };
    Executar(R, p);
}

// The file prefix joins number and series, so RPS 12 of series A gives "12A".
void TRUVeNFSeXProvider::ConsultaNFSeporRps() {
    TNFSeConsultaNFSeporRpsResponse& R = Respostas().ConsultaNFSeporRps();
    TALVEX_PASSOS(ConsultaNFSeporRps, R, stNFSeConsulta, TMetodo::tmConsultarNFSePorRps, ConsultarNFSePorRps)
    p.prefixo = [&R] { return R.NumeroRps + R.SerieRps; };
    Executar(R, p);
}

void TRUVeNFSeXProvider::ConsultaNFSe() {
    TNFSeConsultaNFSeResponse& R = Respostas().ConsultaNFSe();
    TALVEX_PASSOS(ConsultaNFSe, R, stNFSeConsulta, R.Metodo, ConsultarNFSe)
    p.prefixo = [&R] {
        const TInfConsultaNFSe& i = R.InfConsultaNFSe();
        // With both dates valid the prefix is the two of them as eight digits each, sixteen in
        // all. If either is missing, the numbers and the page are used instead.
        if (i.DataInicial.isValid() && i.DataFinal.isValid())
            return i.DataInicial.toString(QStringLiteral("yyyyMMdd")) +
                   i.DataFinal.toString(QStringLiteral("yyyyMMdd"));
        // Pads to 15 digits, "123" becoming "000000000000123". Empty or non-numeric text converts
        // to 0 and gives fifteen zeros, so with the six-digit page the prefix always has at least
        // 36 characters.
        const auto num = [](const QString& s) {
            return QStringLiteral("%1").arg(s.toLongLong(), 15, 10, QLatin1Char('0'));
        };
        return num(i.NumeroIniNFSe) + num(i.NumeroFinNFSe) +
               QStringLiteral("%1").arg(i.Pagina, 6, 10, QLatin1Char('0'));
    };
    // Signing has seen the caller's kind; the method decides the kind that is sent.
    p.cliente = [&R]() -> Cliente {
        // A reference into the record, so choosing the call also rewrites the caller's query kind.
        // Executar reaches this only after preparing, signing and validation.
        TtpConsulta& tp = R.InfConsultaNFSe().tpConsulta;
        switch (R.Metodo) {
        case TMetodo::tmConsultarNFSePorFaixa:
            tp = TtpConsulta::tcPorFaixa;
            return &W::ConsultarNFSePorFaixa;
        case TMetodo::tmConsultarNFSeServicoPrestado:
            tp = TtpConsulta::tcServicoPrestado;
            return &W::ConsultarNFSeServicoPrestado;
        case TMetodo::tmConsultarNFSeServicoTomado:
            tp = TtpConsulta::tcServicoTomado;
            return &W::ConsultarNFSeServicoTomado;
        case TMetodo::tmConsultarNFSePorChave:
            tp = TtpConsulta::tcPorChave;
            return &W::ConsultarNFSePorChave;
        default:
            tp = TtpConsulta::tcPorNumero;
            return &W::ConsultarNFSe;
        }
    };
    p.copiarHtml = true;
    Executar(R, p);
}

void TRUVeNFSeXProvider::ConsultaLinkNFSe() {
    TNFSeConsultaLinkNFSeResponse& R = Respostas().ConsultaLinkNFSe();
    TALVEX_PASSOS(ConsultaLinkNFSe, R, stNFSeConsulta, R.Metodo, ConsultarLinkNFSe)
    p.prefixo = [&R] { return R.Protocolo; };
    // Set explicitly so that the component keeps showing a query while the request is being sent.
    p.statusEnvio = TStatusRUVeNFSe::stNFSeConsulta;
    Executar(R, p);
}

void TRUVeNFSeXProvider::CancelaNFSe() {
    TNFSeCancelaNFSeResponse& R = Respostas().CancelaNFSe();
    TALVEX_PASSOS(CancelaNFSe, R, stNFSeCancelamento, TMetodo::tmCancelarNFSe, Cancelar)
    p.prefixo = [&R] {
        // A cancellation may identify the note by number or by key; the number names the files
        // when both are given.
        const TInfCancelamento& i = R.InfCancelamento();
        return i.NumeroNFSe.isEmpty() ? i.ChaveNFSe : i.NumeroNFSe;
    };
    Executar(R, p);
}

namespace {

// The content of the first CancelarNfseEnvio element, with or without a namespace prefix.
QString conteudoCancelarNfseEnvio(const QString& xml) {
    // Group 1 holds the prefix with its colon, so "<a:CancelarNfseEnvio
    // x="1">T</a:CancelarNfseEnvio>" gives "T". A text without this element is returned whole.
    static const QRegularExpression abre(QStringLiteral("<(\\w+:)?CancelarNfseEnvio(\\s[^>]*)?>"));
    const QRegularExpressionMatch m = abre.match(xml);
    if (!m.hasMatch())
        return xml;
    // Without a prefix the group is empty and this becomes the plain closing tag. If no closing
    // tag is found, the rest of the text is taken.
    const QString fecha = QStringLiteral("</") + m.captured(1) + QStringLiteral("CancelarNfseEnvio>");
    const qsizetype ini = m.capturedEnd();
    const qsizetype fim = xml.indexOf(fecha, ini);
    return fim < 0 ? xml.mid(ini) : xml.mid(ini, fim - ini);
}

} // namespace

void TRUVeNFSeXProvider::SubstituiNFSe() {
    TNFSeSubstituiNFSeResponse& R = Respostas().SubstituiNFSe();
    // Cleared here and not in Executar, because errors of the cancellation part are copied into
    // this record before Executar is reached.
    LimparListas(R);
    FAOwner->SetStatus(TStatusRUVeNFSe::stNFSeSubstituicao);

    // A local record, so the component's own cancellation record is not disturbed by a
    // substitution.
    TNFSeCancelaNFSeResponse C;
    const TInfCancelamento& de = R.InfCancelamento();
    TInfCancelamento& para = C.InfCancelamento();
    // Only the fields listed here reach the cancellation hooks. A hook that needs another one
    // finds it at its default value until it is copied here as well.
    para.NumeroNFSe = de.NumeroNFSe;
    para.SerieNFSe = de.SerieNFSe;
    para.CodCancelamento = de.CodCancelamento;
    para.MotCancelamento = de.MotCancelamento;
    para.NumeroLote = de.NumeroLote;
    para.CodVerificacao = de.CodVerificacao;
    para.NumeroNFSeSubst = de.NumeroNFSeSubst;
    para.CodMunicipio = de.CodMunicipio;
    // Returns true when the substitution must stop, with the errors moved to the caller's record
    // and the status already idle.
    const auto copiarErros = [&] {
        if (C.Erros().Count() == 0)
            return false;
        for (int i = 0; i < C.Erros().Count(); ++i)
            AdicionarErro(R, C.Erros()[i]->Codigo, C.Erros()[i]->Descricao);
        FAOwner->SetStatus(TStatusRUVeNFSe::stNFSeIdle);
        return true;
    };
    // These hooks run outside Executar, so the return to idle that it normally guarantees has to
    // be repeated here.
    try {
        PrepararCancelaNFSe(C);
        if (copiarErros())
            return;
        AssinarCancelaNFSe(C);
        if (copiarErros())
            return;
    } catch (...) {
        FAOwner->SetStatus(TStatusRUVeNFSe::stNFSeIdle);
        throw;
    }
    // Must be ready before Executar starts, so that PrepararSubstituiNFSe can place the signed
    // cancellation in its own message.
    R.PedCanc = conteudoCancelarNfseEnvio(C.ArquivoEnvio);

    TALVEX_PASSOS(SubstituiNFSe, R, stNFSeSubstituicao, TMetodo::tmSubstituirNFSe, SubstituirNFSe)
    p.prefixo = [&R] { return R.InfCancelamento().NumeroNFSe; };
    Executar(R, p, false);
}

void TRUVeNFSeXProvider::GerarToken() {
    TNFSeGerarTokenResponse& R = Respostas().GerarToken();
    // Sets no prefix, and Executar then leaves the client's prefix alone. This is the one
    // operation allowed to run without a valid token.
    TALVEX_PASSOS(GerarToken, R, stNFSeGerarToken, TMetodo::tmGerarToken, GerarToken)
    Executar(R, p);
}

void TRUVeNFSeXProvider::EnviarEvento() {
    TNFSeEnviarEventoResponse& R = Respostas().EnviarEvento();
    // No status of its own: an event reports the token's.
    TALVEX_PASSOS(EnviarEvento, R, stNFSeGerarToken, TMetodo::tmEnviarEvento, EnviarEvento)
    p.prefixo = [&R] { return R.InfEvento().pedRegEvento.ID; };
    p.ajustarEnvio = true;
    // Points the client at the event folder for the issuer just before sending, once the client
    // exists.
    p.antesDeEnviar = [this](W& w) {
        const TGeralConfNFSe& g = FAOwner->Configuracoes().Geral();
        w.SetPath(FAOwner->Configuracoes().Arquivos().GetPathEvento(
            g.Emitente.CNPJ, g.Emitente.DadosEmitente.InscricaoEstadual));
    };
    Executar(R, p);
}

void TRUVeNFSeXProvider::ConsultarEvento() {
    TNFSeConsultarEventoResponse& R = Respostas().ConsultarEvento();
    TALVEX_PASSOS(ConsultarEvento, R, stNFSeConsultarEvento, TMetodo::tmConsultarEvento, ConsultarEvento)
    p.prefixo = [&R] { return R.ChaveNFSe; };
    Executar(R, p);
}

void TRUVeNFSeXProvider::ConsultarDFe() {
    TNFSeConsultarDFeResponse& R = Respostas().ConsultarDFe();
    TALVEX_PASSOS(ConsultarDFe, R, stNFSeConsultarDFe, TMetodo::tmConsultarDFe, ConsultarDFe)
    p.prefixo = [&R] { return R.ChaveNFSe; };
    Executar(R, p);
}

void TRUVeNFSeXProvider::ConsultarParam() {
    TNFSeConsultarParamResponse& R = Respostas().ConsultarParam();
    TALVEX_PASSOS(ConsultarParam, R, stNFSeConsultarParam, TMetodo::tmConsultarParam, ConsultarParam)
    p.prefixo = [&R] {
        // City code 1234567 with a parameter text of "x" gives the prefix "1234567-x", which keeps
        // queries for different parameters of one city apart.
        return QString::number(R.CodigoMunicipio) + QLatin1Char('-') + ParamMunicToStr(R.tpParamMunic);
    };
    Executar(R, p);
}

void TRUVeNFSeXProvider::ConsultarSeqRps() {
    TNFSeConsultarSeqRpsResponse& R = Respostas().ConsultarSeqRps();
    TALVEX_PASSOS(ConsultarSeqRps, R, stNFSeConsultarSeqRps, TMetodo::tmConsultarSeqRps, ConsultarSeqRps)
    Executar(R, p);
}

void TRUVeNFSeXProvider::ObterDANFSE() {
    // Only the standard steps are used: no prefix, message adjustment or HTML copy, so what sets
    // this operation apart lies in its three hooks and the client call.
    TNFSeObterDANFSEResponse& R = Respostas().ObterDANFSE();
    TALVEX_PASSOS(ObterDANFSE, R, stNFSEObterDANFSE, TMetodo::tmObterDANFSE, ObterDANFSE)
    Executar(R, p);
}

#undef TALVEX_PASSOS

} // namespace talvex::nfse
