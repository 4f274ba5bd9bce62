// The family's configuration, its emission in three modes with the reading of the answer, the storing of
// returned NFS-e, the sorting of the city's messages and the operations it does not offer.

#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::providers {

using namespace abrasf2;

namespace {
const QString kNameSpace = QStringLiteral(TALVEX_XMLNS_ABRASF);
} // namespace

void TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The inherited configuration runs first, and the family's values below replace what they
    // touch.
    TRUVeNFSeProviderABRASF::DefinirConfiguracao(AConfiguracoes);

    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteSincrono;
    g.ConsultaPorFaixa = true;
    g.ConsultaPorFaixaPreencherNumNfseFinal = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    // PrepararEmite checks these three flags against the sending mode. Clearing one makes that
    // mode end in an "X001" error before any message is built.
    s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.EnviarUnitario = true;
    s.ConsultarLote = s.ConsultarRps = s.ConsultarFaixaNfse = true;
    s.ConsultarServicoPrestado = s.ConsultarServicoTomado = true;
    s.CancelarNfse = s.SubstituirNfse = true;

    DefinirTodosNameSpaces(kNameSpace);

    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = QStringLiteral("2.00");
    w.VersaoAtrib = QStringLiteral("2.00");
    w.AtribVerLote = QStringLiteral("versao");

    TConfigMsgDados& m = ConfigMsgDados;
    m.XmlRps.InfElemento = QStringLiteral("InfDeclaracaoPrestacaoServico");
    m.XmlRps.DocElemento = QStringLiteral("Rps");
    m.DadosCabecalho = MontarCabecalho(QString());
    m.GerarNSLoteRps = false;
}

QString TRUVeNFSeProviderABRASFv2::GetSchemaPath() {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    // Adds a slash unless the text already ends in one of either kind. Empty text stays empty, so
    // an empty schema folder gives a relative path.
    const auto barra = [](QString s) {
        if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')) && !s.endsWith(QLatin1Char('\\')))
            s += QLatin1Char('/');
        return s;
    };
    // The configured data version names the last folder; when it is blank, the version chosen in
    // the general settings is used. With "schemas", a provider "Abc" and "2.00" the result is
    // "schemas/Abc/2.00", without a closing slash.
    const QString versao = ConfigWebServices.VersaoDados.trimmed();
    return barra(barra(barra(c.Arquivos().PathSchemas()) + c.Geral().xProvedor()) +
                 (versao.isEmpty() ? VersaoNFSeParaTexto(c.Geral().Versao()) : versao));
}

// --- helpers -----------------------------------------------------------------------------------------------

bool TRUVeNFSeProviderABRASFv2::ServicoOferecido(TNFSeWebserviceResponse& R, bool AOferecido,
                                                 const QString& AServico) {
    // The flag is handed back unchanged, so a caller can test the service and record the refusal
    // in one condition.
    if (!AOferecido)
        AdicionarErro(
            R, QStringLiteral("X001"),
            QStringLiteral("Serviço %1 não implementado para este provedor: a prefeitura não o oferece "
                           "por este sistema. Nada foi enviado.")
                .arg(AServico));
    return AOferecido;
}

void TRUVeNFSeProviderABRASFv2::ValidarAjustada(TNFSeWebserviceResponse& R, TMetodo M,
                                                const std::function<QString(const QString&)>& AAjuste) {
    // The adjusted text stands in ArquivoEnvio just for the schema check. The text to be sent is
    // put back afterwards, so an adjustment made here does not reach the city.
    const QString enviado = R.ArquivoEnvio;
    R.ArquivoEnvio = AAjuste(enviado);
    TRUVeNFSeXProvider::ValidarMensagemSchema(R, M);
    R.ArquivoEnvio = enviado;
}

void TRUVeNFSeProviderABRASFv2::ValidarSemElemento(TNFSeWebserviceResponse& R, TMetodo M,
                                                   const QString& AElemento) {
    QString ajustada;
    // The removal is done on a parsed copy of the message. If that fails, the reason is reported
    // as "X999" and the schema check is skipped, as there is no adjusted text to check.
    try {
        abrasf2::TMensagemEditavel m(R.ArquivoEnvio);
        // A message without the element is checked as well, with nothing removed.
        if (_xmlNode* e = m.Elemento(AElemento))
            abrasf2::TMensagemEditavel::Remover(e);
        ajustada = m.Texto();
    } catch (const std::exception& x) {
        AdicionarErro(R, QStringLiteral("X999"), QString::fromUtf8(x.what()));
        return;
    }
    // The lambda ignores its argument because the text was already edited above, where a failure
    // could still be caught.
    ValidarAjustada(R, M, [&ajustada](const QString&) { return ajustada; });
}

QString TRUVeNFSeProviderABRASFv2::SemAssinaturaDaConsulta(const QString& AMensagem, TMetodo M) {
    // Only these five queries are changed; a message of another operation comes back as it is.
    if (M != TMetodo::tmConsultarLote && M != TMetodo::tmConsultarNFSePorRps &&
        M != TMetodo::tmConsultarNFSePorFaixa && M != TMetodo::tmConsultarNFSeServicoPrestado &&
        M != TMetodo::tmConsultarNFSeServicoTomado)
        return AMensagem;
    // Matches a Signature, with or without a prefix, that is followed only by the message's final
    // closing tag. The inner lookahead stops a match from running across the start of another
    // Signature, so with two signatures just the last one is taken.
    static const QRegularExpression ultima(
        QStringLiteral("<(\\w+:)?Signature[\\s>](?:(?!<(\\w+:)?Signature[\\s>]).)*</(\\w+:)?Signature>"
                       "\\s*(</[^<>]+>\\s*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    // Group 4 is that closing tag, put back after the cut: "<C><A/><Signature>x</Signature></C>"
    // becomes "<C><A/></C>". Without a match the text is unchanged.
    return QString(AMensagem).replace(ultima, QStringLiteral("\\4"));
}

void TRUVeNFSeProviderABRASFv2::ValidarConsultaSemAssinatura(TNFSeWebserviceResponse& R, TMetodo M) {
    ValidarAjustada(R, M, [M](const QString& m) { return SemAssinaturaDaConsulta(m, M); });
}

QString TRUVeNFSeProviderABRASFv2::BlocoParte(const QString& doc, const QString& im, const QString& t) {
    // The prefix goes on the wrapper and on the elements inside it, so "tc:" gives "tc:CpfCnpj".
    // The municipal registration follows as a sibling, not inside the wrapper.
    return abrasf::ElementoEscrito(t + QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(doc, t)) +
           MontarTagInscricaoMunicipal(im, t);
}

QString TRUVeNFSeProviderABRASFv2::BlocoEmitente(const QString& t) const {
    // The issuer's data come from the component's configuration, not from a note, so they serve a
    // whole batch.
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    return BlocoParte(e.CNPJ, e.InscMun, t);
}

namespace {
const QString kNotaSemNumero = QStringLiteral(
    "A NFS-e da resposta não traz o seu número (Numero): ela não foi guardada. Consulte a nota.");
} // namespace

TRUVeXmlNodeArray TRUVeNFSeProviderABRASFv2::CompNfseDaLista(No lista, TNFSeWebserviceResponse& R,
                                                             bool lerMensagens) {
    // A missing list ("X202") and a list without notes ("X203") are reported here. In both cases
    // the caller gets an empty array and can loop over it without a test of its own.
    if (!lista) {
        AdicionarErro(R, QStringLiteral("X202"), QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
        return {};
    }
    if (lerMensagens)
        LerMensagensRetorno(lista, R);
    TRUVeXmlNodeArray comps = lista->Childrens().FindAllAnyNs(QString::fromLatin1(nota::CompNfse));
    if (comps.empty())
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    return comps;
}

// --- emission ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararEmite(TNFSeEmiteResponse& R) {
    const TRUVeNFSeXServicosDispobilizados& s = ConfigGeral.ServicosDisponibilizados();
    // Each condition can fail only for its own mode. With meLoteSincrono and EnviarLoteSincrono
    // off, the first passes and the second adds the error; the || then stops, so at most one
    // refusal is recorded. A mode not named here, such as meAutomatico, passes all three.
    if (!ServicoOferecido(R, R.ModoEnvio != TmodoEnvio::meLoteAssincrono || s.EnviarLoteAssincrono,
                          QStringLiteral("Recepcionar")) ||
        !ServicoOferecido(R, R.ModoEnvio != TmodoEnvio::meLoteSincrono || s.EnviarLoteSincrono,
                          QStringLiteral("Recepcionar Síncrono")) ||
        !ServicoOferecido(R, R.ModoEnvio != TmodoEnvio::meUnitario || s.EnviarUnitario,
                          QStringLiteral("Gerar NFSe")))
        return;
    TNFSeParamsResponse params;
    // The message is built only when the preparation succeeds, because it is assembled from the
    // parameters filled there.
    if (PrepararLoteEmissao(R, params, SemQuebras))
        GerarMsgDadosEmite(R, params);
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString& t = P.Prefixo2;
    // These two modes put the RPS straight into the request, with no batch around it. The rest go
    // through MontarLoteRps, which needs the batch number, the issuer's block and the number of
    // notes loaded.
    if (R.ModoEnvio == TmodoEnvio::meUnitario || R.ModoEnvio == TmodoEnvio::meAutomatico) {
        R.ArquivoEnvio = abrasf::MontarEnvio(P, P.Xml);
        return;
    }
    R.ArquivoEnvio =
        talvex::nfse::abrasf::MontarLoteRps(P, R.NumeroLote, BlocoEmitente(t), Owner().NotasFiscais().Count(),
                                            {.emitenteEmPrestador = ConfigMsgDados.GerarPrestadorLoteRps});
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, [&](No raiz) {
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        // An asynchronous batch is only received: its answer is not searched for notes.
        if (R.ModoEnvio != TmodoEnvio::meLoteSincrono && R.ModoEnvio != TmodoEnvio::meUnitario) {
            // A test sending only validates: it need not bring a protocol.
            if (R.ModoEnvio == TmodoEnvio::meLoteAssincrono)
                exigirProtocolo(R, raiz);
            return;
        }
        // A missing or empty list has already been reported, and the loop then does not run. A
        // return inside it leaves the whole callback, not one pass: later entries are not read,
        // while notes stored before it stay stored.
        for (const TRUVeXmlNode* comp : CompNfseDaLista(filho(raiz, nota::ListaNfse), R)) {
            const No inf = filho(filho(comp, nota::Nfse), nota::InfNfse::nome);
            // A CompNfse without its note issued nothing that could be kept.
            if (!inf)
                return AdicionarErro(R, QStringLiteral("X203"),
                                     QStringLiteral("Não foi retornado nenhuma NFSe."));
            // These fields are overwritten on each pass, so after several notes the response holds
            // the last one. The values of each stored note are kept in its own entry of Resumos.
            R.NumeroNota = texto(inf, nota::InfNfse::Numero);
            R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
            // A note without its number is no note that could be kept.
            if (R.NumeroNota.trimmed().isEmpty())
                return AdicionarErro(R, QStringLiteral("X203"), kNotaSemNumero);
            R.Data = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
            const No infDecl = filho(filho(inf, nota::DeclaracaoPrestacaoServico, nota::Rps::nome),
                                     nota::InfDeclaracaoPrestacaoServico);
            if (!infDecl)
                return;
            QString numRps, serieRps;
            // A declaration without an RPS is still stored: both numbers stay empty and the note
            // is then searched for by its NFS-e number.
            if (const No rps = filho(infDecl, nota::Rps::nome)) {
                const No id = filho(rps, nota::IdentificacaoRps::nome);
                if (!id)
                    return;
                numRps = texto(id, nota::IdentificacaoRps::Numero);
                serieRps = texto(id, nota::IdentificacaoRps::Serie);
            }
            ArmazenarNFSeEmitida(comp, numRps, serieRps, R);
        }
    });
}

void TRUVeNFSeProviderABRASFv2::ArmazenarNFSeEmitida(No comp, const QString& numRps, const QString& serieRps,
                                                     TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    // The RPS number is preferred because it is what the answer shares with the note that was
    // sent. The NFS-e number serves when the answer names no RPS.
    TNotaFiscal* nota = numRps.isEmpty() ? notas.FindByNFSe(R.NumeroNota) : notas.FindByRps(numRps);
    TNFSeResumoCollectionItem* item = R.Resumos().Add();
    item->NumeroNota = R.NumeroNota;
    item->CodigoVerificacao = R.CodigoVerificacao;
    item->NumeroRps = numRps;
    item->SerieRps = serieRps;
    // The search may find nothing, so the pointer is replaced by the result of AtribuirXmlNFSe
    // before it is dereferenced.
    nota = AtribuirXmlNFSe(nota, comp);
    GravarArquivoNFSe(*nota);
    // Copied after the file is written, so the summary carries the name the note has once saved.
    item->NomeArq = nota->NomeArq;
}

// --- returned NFS-e ----------------------------------------------------------------------------------------

bool TRUVeNFSeProviderABRASFv2::ArmazenarNFSe(No ANfse, No comp, TNFSeWebserviceResponse& R, bool propria) {
    const No inf = filho(ANfse, nota::InfNfse::nome);
    // False tells the caller that the expected structure is missing. True means the entry was
    // dealt with, which includes a note without a number: that one is reported here and not
    // stored.
    if (!inf)
        return false;
    const QString numero = texto(inf, nota::InfNfse::Numero);
    if (numero.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X203"), kNotaSemNumero);
        return true;
    }
    const QString codigo = texto(inf, nota::InfNfse::CodigoVerificacao);
    const QDateTime emissao = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
    // With propria set, an RPS identification placed directly in InfNfse takes precedence.
    // Otherwise, or when it is not there, the identification is looked for through the
    // declaration.
    No id = propria ? filho(inf, nota::IdentificacaoRps::nome) : nullptr;
    if (!id) {
        const No decl = filho(inf, nota::DeclaracaoPrestacaoServico, nota::Rps::nome);
        const No infDecl = filho(decl, nota::InfDeclaracaoPrestacaoServico);
        if (!infDecl)
            return false;
        id = filho(filho(infDecl, nota::Rps::nome), nota::IdentificacaoRps::nome);
    }
    const QString numRps = texto(id, nota::IdentificacaoRps::Numero);
    const QString serieRps = texto(id, nota::IdentificacaoRps::Serie);

    TNFSeResumoCollectionItem* item = R.Resumos().Add();
    item->NumeroNota = numero;
    item->Data = emissao;
    item->CodigoVerificacao = codigo;
    item->NumeroRps = numRps;
    item->SerieRps = serieRps;
    // The response repeats the values of the latest note stored, while Resumos keeps one entry per
    // note.
    R.NumeroNota = numero;
    R.CodigoVerificacao = codigo;
    R.NumeroRps = numRps;
    R.SerieRps = serieRps;

    TNotasFiscais& notas = Owner().NotasFiscais();
    // The conversion gives 0 for empty or non-numeric text, so "15" searches by RPS, while "", "0"
    // and "A15" search by NFS-e number.
    TNotaFiscal* nota = numRps.toLongLong() > 0 ? notas.FindByRps(numRps) : notas.FindByNFSe(numero);
    nota = AtribuirXmlNFSe(nota, comp);
    GravarArquivoNFSe(*nota);
    item->NomeArq = nota->NomeArq;
    // The link is taken from the note itself, so it can be read only after the returned XML has
    // been assigned.
    item->Link = R.Link = nota->NFSe().Link;
    return true;
}

TRUVeNFSeProviderABRASFv2::No TRUVeNFSeProviderABRASFv2::NfseDoCompNfse(No comp) {
    return filho(comp, nota::Nfse);
}

void TRUVeNFSeProviderABRASFv2::LerConfirmacaoCancelamento(No comp, TNFSeWebserviceResponse& R) {
    const No bloco = filho(comp, canc::NfseCancelamento);
    // Without a cancellation block the response's cancellation fields are left as they are.
    if (!bloco)
        return;
    if (const No conf = filho(bloco, canc::Confirmacao::nome, canc::ConfirmacaoCancelamento)) {
        R.DataCanc = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
        // The confirmation counts as a success only if it carries a usable date, whatever else it
        // holds.
        R.SucessoCanc = positiva(R.DataCanc);
    }
    // Cleared first, so an earlier description does not survive when the date is not valid.
    R.DescSituacao.clear();
    if (positiva(R.DataCanc) && R.SucessoCanc)
        R.DescSituacao = QStringLiteral("Nota Cancelada");
}

// --- the city's messages -----------------------------------------------------------------------------------

bool TRUVeNFSeProviderABRASFv2::MensagemEhAlerta(const QString& c, const QString& m, const QString& k) {
    // Needs a message or a correction besides the "L000" code. MensagemEhErro makes the same
    // demand with the code test reversed, so an item cannot be both. "L000" with text is an alert
    // and "E10" with text an error, while "E10" alone is neither and is settled in LerMensagens.
    return (!m.isEmpty() || !k.isEmpty()) && c.contains(QStringLiteral("L000"));
}

bool TRUVeNFSeProviderABRASFv2::MensagemEhErro(const QString& c, const QString& m, const QString& k) {
    return (!m.isEmpty() || !k.isEmpty()) && !c.contains(QStringLiteral("L000"));
}

void TRUVeNFSeProviderABRASFv2::LerMensagens(No lista, TNFSeWebserviceResponse& R, const QString& tag) {
    if (!lista)
        return;
    TRUVeXmlNodeArray itens = lista->Childrens().FindAllAnyNs(tag);
    // When no child has the expected tag, the node itself is read as a single message. This is
    // what makes the lone MensagemRetorno passed by LerMensagensRetorno work. The cast is needed
    // only because the array holds non-const pointers; the node is just read.
    if (itens.empty())
        itens.push_back(const_cast<TRUVeXmlNode*>(lista));
    for (const TRUVeXmlNode* i : itens) {
        const QString codigo = texto(i, msg::MensagemRetorno::Codigo);
        const QString mensagem = texto(i, msg::MensagemRetorno::Mensagem);
        const QString correcao = texto(i, msg::MensagemRetorno::Correcao);
        // A correction with neither code nor message is skipped.
        if (codigo.isEmpty() && mensagem.isEmpty())
            continue;
        TNFSeEventoCollectionItem* e = nullptr;
        if (MensagemEhAlerta(codigo, mensagem, correcao))
            e = R.Alertas().Add();
        else if (MensagemEhErro(codigo, mensagem, correcao))
            e = R.Erros().Add();
        // A code alone is still the city's verdict: dropping it would report a refusal as success.
        else if (mensagem.isEmpty() && correcao.isEmpty())
            e = codigo.contains(QStringLiteral("L000")) ? R.Alertas().Add() : R.Erros().Add();
        // Still null when both tests decline an item that has text; such an item is left out.
        if (!e)
            continue;
        e->Codigo = codigo;
        e->Descricao = mensagem;
        e->Correcao = correcao;
    }
}

void TRUVeNFSeProviderABRASFv2::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R, const QString& lista,
                                                    const QString& tag) {
    if (!n)
        return;
    // The caller's list name is tried first. If it is absent, a single message placed directly in
    // the answer is used instead. Both may be missing, as LerMensagens accepts null.
    No l = n->Childrens().FindAnyNs(lista);
    if (!l)
        l = filho(n, msg::MensagemRetorno::nome);
    LerMensagens(l, R, tag);
    // The batch's own list is read in addition to the first one, not instead of it, so messages
    // from both are collected.
    LerMensagens(filho(n, msg::ListaMensagemRetornoLote), R, tag);
    LerAlertas(n, R, tag);
}

void TRUVeNFSeProviderABRASFv2::LerAlertas(No n, TNFSeWebserviceResponse& R, const QString& tag) {
    const No alertas = filho(n, msg::ListaMensagemAlertaRetorno);
    if (!alertas)
        return;
    // The same fallback as in LerMensagens: without tagged children, the list itself is the one
    // message.
    TRUVeXmlNodeArray itens = alertas->Childrens().FindAllAnyNs(tag);
    if (itens.empty())
        itens.push_back(const_cast<TRUVeXmlNode*>(alertas));
    for (const TRUVeXmlNode* i : itens) {
        // Only the text matters here: an item without it is dropped even when it has a code, and
        // one with text becomes an alert whatever its code, so this list cannot add an error.
        const QString mensagem = texto(i, msg::MensagemRetorno::Mensagem);
        if (mensagem.isEmpty())
            continue;
        TNFSeEventoCollectionItem* a = R.Alertas().Add();
        a->Codigo = texto(i, msg::MensagemRetorno::Codigo);
        a->Descricao = mensagem;
        a->Correcao = texto(i, msg::MensagemRetorno::Correcao);
    }
}

// --- what the family does not offer ------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
    Recusar(QStringLiteral("Consultar Situação"));
}

// The message and the answer hooks refuse without touching the status.
void TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse&,
                                                              TNFSeParamsResponse&) {
    throw ERUVeDFeException(
        QStringLiteral("Serviço Consultar Situação não implementado para este provedor."));
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
    throw ERUVeDFeException(
        QStringLiteral("Serviço Consultar Situação não implementado para este provedor."));
}

} // namespace talvex::nfse::providers
