// The family's queries: the batch, the RPS and the page-wise NFS-e queries (range, services rendered,
// services taken), with their signing and the reading of their answers.

#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::providers {

using namespace abrasf2;

// --- the batch ---------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    // A service the city does not offer ends here with ArquivoEnvio untouched, before the protocol
    // is looked at, so the caller gets one reason instead of two.
    if (!ServicoOferecido(R, ConfigGeral.ServicosDisponibilizados().ConsultarLote,
                          QStringLiteral("Consultar Lote")))
        return;
    if (!ConferirConsultaLote(R))
        return;
    // The root's name travels in TagEnvio and reaches MontarEnvio through the parameters. The
    // page-wise queries leave it unset, because MensagemPaginada takes its root name from
    // EnvioPaginado.
    const TDocElement& e = ConfigMsgDados.ConsultarLote;
    TNFSeParamsResponse p;
    p.TagEnvio = e.DocElemento;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    GerarMsgDadosConsultaLoteRps(R, p);
}

// True means the query may be built; on false the reason is already in R, so the caller only has
// to return. The batch number is not checked here, even for a city that has it written into the
// message.
bool TRUVeNFSeProviderABRASFv2::ConferirConsultaLote(TNFSeConsultaLoteRpsResponse& R) {
    if (!R.Protocolo.isEmpty())
        return true;
    AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
    return false;
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R,
                                                             TNFSeParamsResponse& P) {
    const QString& m = P.Prefixo;
    // The prefixes are split by depth: Prefixo goes on the elements of the message itself,
    // Prefixo2 on what stands inside the issuer's block. The protocol follows the issuer, and
    // NumeroLote comes last, only where the configuration asks for it.
    QString corpo = abrasf::ElementoEscrito(m + QStringLiteral("Prestador"), BlocoEmitente(P.Prefixo2)) +
                    abrasf::ElementoTexto(m + QStringLiteral("Protocolo"), R.Protocolo);
    if (ConfigMsgDados.UsarNumLoteConsLote)
        corpo += abrasf::ElementoTexto(m + QStringLiteral("NumeroLote"), R.NumeroLote);
    R.ArquivoEnvio = abrasf::MontarEnvio(P, corpo);
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    // What an answer that cannot be read leaves: the batch still being processed.
    if (!R.ArquivoRetorno.trimmed().isEmpty())
        R.Situacao = QStringLiteral("3");
    // The situation moves in three steps: "3" is set beforehand, the root's own value replaces it
    // once the callback runs, even with an empty text, and each stored note turns it into "4". An
    // answer without a situation but with two good notes therefore ends as "4".
    LerRetorno(R, [&](No raiz) {
        R.Situacao = texto(raiz, lote::ConsultarLoteRpsResposta::Situacao);
        // The situation is looked for under a second tag name when the first gives nothing.
        if (R.Situacao.isEmpty())
            R.Situacao = texto(raiz, lote::ConsultarLoteRpsResposta::SituacaoLoteRps);
        for (const TRUVeXmlNode* comp : CompNfseDaLista(filho(raiz, nota::ListaNfse), R)) {
            // Cancellation and substitution are read from the wrapper before the note is stored,
            // so what they bring to R is there even when the storing fails just below.
            LerConfirmacaoCancelamento(comp, R);
            LerSubstituicaoRetorno(comp, R);
            const No nfse = NfseDoCompNfse(comp);
            // The first note that is missing or cannot be stored ends the reading: later ones are
            // not tried and those already stored stay. If the second of three fails, the first is
            // kept, X203 is added and the situation remains the "4" the first one set.
            if (!nfse || !ArmazenarNFSeRetornada(nfse, comp, R)) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                return;
            }
            R.Situacao = QStringLiteral("4");
        }
    });
}

// --- by RPS ------------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (!ServicoOferecido(R, ConfigGeral.ServicosDisponibilizados().ConsultarRps,
                          QStringLiteral("Consultar NFSe Por RPS")))
        return;
    // Only the RPS number is required here; series and type go into the message as they are,
    // without a check.
    if (R.NumeroRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    const TDocElement& e = ConfigMsgDados.ConsultarNFSeRps;
    TNFSeParamsResponse p;
    p.TagEnvio = e.DocElemento;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    GerarMsgDadosConsultaNFSeporRps(R, p);
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                TNFSeParamsResponse& P) {
    // The message comes from the shared MensagemConsultaRps; this method only supplies the RPS
    // identification and the issuer's block, whose inner elements take Prefixo2.
    R.ArquivoEnvio = MensagemConsultaRps(P, R.NumeroRps, R.SerieRps, R.TipoRps, BlocoEmitente(P.Prefixo2));
}

// Fills R from the single note of the answer, then ties that note to one in the list: first by
// NFS-e number, then by the RPS number inside the declaration. The steps depend on that order,
// since the lookup needs the number and AtribuirXmlNFSe needs the result of the lookup.
void TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerRetorno(R, [&](No raiz) {
        const No lista = filho(raiz, nota::ListaNfse);
        // The note's wrapper is accepted both inside ListaNfse and directly under the root.
        const No comp = filho(lista ? lista : raiz, nota::CompNfse);
        if (comp) {
            LerConfirmacaoCancelamento(comp, R);
            LerSubstituicaoRetorno(comp, R);
        }
        // This call stands outside the guard above, so NfseDoCompNfse has to accept a null
        // wrapper; an answer without one is then reported by the X203 that follows.
        const No nfse = NfseDoCompNfse(comp);
        if (!nfse) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        const No inf = filho(nfse, nota::InfNfse::nome);
        if (!inf)
            return AdicionarErro(R, QStringLiteral("X203"),
                                 QStringLiteral("Não foi retornado nenhuma NFSe."));
        R.NumeroNota = texto(inf, nota::InfNfse::Numero);
        // A note without its number is no note that could be kept.
        if (R.NumeroNota.trimmed().isEmpty())
            return AdicionarErro(R, QStringLiteral("X203"),
                                 QStringLiteral("A NFS-e da resposta não traz o seu número (Numero): ela não "
                                                "foi guardada. Consulte a nota."));
        R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
        R.Data = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
        TNotasFiscais& notas = Owner().NotasFiscais();
        // A note loaded from an RPS usually has no NFS-e number yet, so this lookup misses it and
        // the RPS takes over. Say the answer brings note 120 issued from RPS 7: FindByNFSe("120")
        // gives null, the declaration yields 7, and FindByRps("7") finds the loaded note that is
        // to receive the XML.
        TNotaFiscal* nf = notas.FindByNFSe(R.NumeroNota);
        if (!nf) {
            const No infDecl = filho(filho(inf, nota::DeclaracaoPrestacaoServico, nota::Rps::nome),
                                     nota::InfDeclaracaoPrestacaoServico);
            // Without the declaration there is nothing to match by, and the reading ends before
            // anything is stored. R still carries the number, the verification code and the date
            // read above.
            if (!infDecl)
                return;
            if (const No rps = filho(infDecl, nota::Rps::nome)) {
                // The RPS status is read only on this branch; when the note was already found by
                // its number, R.Status is left as it was.
                R.Status = inteiro(rps, nota::Rps::Status);
                const No id = filho(rps, nota::IdentificacaoRps::nome);
                if (!id)
                    return;
                nf = notas.FindByRps(texto(id, nota::IdentificacaoRps::Numero));
            }
        }
        // nf is null here when neither lookup matched. The result is dereferenced on the next
        // line, so AtribuirXmlNFSe has to return a note in that case too.
        nf = AtribuirXmlNFSe(nf, comp);
        GravarArquivoNFSe(*nf);
    });
}

// --- the NFS-e query by kind -------------------------------------------------------------------------------

// A period travels as the services-rendered query, the message of 2.0x that carries one; the range
// message has no dates.
void TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    // R.Metodo is set before the message is prepared, and it matters beyond this method: the kind
    // of query is later derived from it when the answer is read. Every branch must therefore leave
    // the method that matches the message it builds.
    TInfConsultaNFSe& i = R.InfConsultaNFSe();
    switch (i.tpConsulta) {
    // A single number has no message of its own and goes out as a range. With 25 as both first and
    // last number, the range holds just 25.
    case TtpConsulta::tcPorNumero:
    case TtpConsulta::tcPorFaixa:
        R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
        PrepararConsultaNFSeporFaixa(R);
        break;
    case TtpConsulta::tcPorPeriodo:
        R.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
        // The two dates are tested independently, so a query lacking both reports X115 and X116
        // together.
        if (!positiva(i.DataInicial))
            AdicionarErro(
                R, QStringLiteral("X115"),
                QStringLiteral("Data Inicial não informada. Informe a Data Inicial e a Data Final do "
                               "período a consultar."));
        if (!positiva(i.DataFinal))
            AdicionarErro(R, QStringLiteral("X116"),
                          QStringLiteral("Data Final não informada. Informe a Data Inicial e a Data Final do "
                                         "período a consultar."));
        // The count covers all errors in R, including any that were there before this method. The
        // check is needed because PrepararConsultaServicos leaves out an incomplete period without
        // complaint, and the query would go out without its dates.
        if (R.Erros().Count() == 0)
            PrepararConsultaNFSeServicoPrestado(R);
        break;
    case TtpConsulta::tcServicoPrestado:
        R.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
        PrepararConsultaNFSeServicoPrestado(R);
        break;
    case TtpConsulta::tcServicoTomado:
        R.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
        PrepararConsultaNFSeServicoTomado(R);
        break;
    // The method is still filled in for a refused query, so that the response tells which one was
    // asked for.
    default:
        R.Metodo = i.tpConsulta == TtpConsulta::tcPorChave ? TMetodo::tmConsultarNFSePorChave
                                                           : TMetodo::tmConsultarNFSe;
        AdicionarErro(R, QStringLiteral("X001"), QStringLiteral("Serviço não implementado pelo Provedor."));
        break;
    }
}

// Picks one of three member functions by the kind of query, so that signing and reading share one
// mapping. A number goes with the range and a period with services rendered, as in
// PrepararConsultaNFSe; the two must be changed together. Calling through a member pointer still
// reaches a subclass's override when the member is virtual.
void TRUVeNFSeProviderABRASFv2::Despachar(TNFSeConsultaNFSeResponse& R, Gancho faixa, Gancho prestado,
                                          Gancho tomado) {
    Gancho g = nullptr;
    switch (R.InfConsultaNFSe().tpConsulta) {
    case TtpConsulta::tcPorNumero:
    case TtpConsulta::tcPorFaixa:
        g = faixa;
        break;
    case TtpConsulta::tcPorPeriodo:
    case TtpConsulta::tcServicoPrestado:
        g = prestado;
        break;
    case TtpConsulta::tcServicoTomado:
        g = tomado;
        break;
    default:
        break;
    }
    // g stays null for a kind without a hook, and calling through a null member pointer is
    // undefined, so that case turns into an error.
    if (g)
        (this->*g)(R);
    else
        AdicionarErro(R, QStringLiteral("X001"), QStringLiteral("Serviço não implementado pelo Provedor."));
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& R,
                                                          TNFSeParamsResponse& P) {
    // Not on the template's road (each Preparar builds its own message); a number has no message here.
    switch (R.InfConsultaNFSe().tpConsulta) {
    case TtpConsulta::tcPorFaixa:
        GerarMsgDadosConsultaNFSeporFaixa(R, P);
        break;
    case TtpConsulta::tcPorPeriodo:
    case TtpConsulta::tcServicoPrestado:
        GerarMsgDadosConsultaNFSeServicoPrestado(R, P);
        break;
    case TtpConsulta::tcServicoTomado:
        GerarMsgDadosConsultaNFSeServicoTomado(R, P);
        break;
    default:
        AdicionarErro(R, QStringLiteral("X001"), QStringLiteral("Serviço não implementado pelo Provedor."));
        break;
    }
}

void TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    Despachar(R, &TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeporFaixa,
              &TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeServicoPrestado,
              &TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeServicoTomado);
}

// The template has set the kind from the method by now: a period arrives as services rendered.
void TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    Despachar(R, &TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporFaixa,
              &TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoPrestado,
              &TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoTomado);
}

// --- range -------------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    // This check is repeated in each Preparar of the page-wise queries and not made by the
    // dispatcher, so calling one of them directly is covered as well.
    if (!ServicoOferecido(R, ConfigGeral.ServicosDisponibilizados().ConsultarFaixaNfse,
                          QStringLiteral("Consultar NFSe Por Faixa")))
        return;
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    const TDocElement& e = ConfigMsgDados.ConsultarNFSePorFaixa;
    TNFSeParamsResponse p;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    // Both ends are reduced to digits before they are compared, so "1.025" and "1025" count as the
    // same number.
    const QString ini = talvex::text::onlyDigits(i.NumeroIniNFSe);
    const QString fim = talvex::text::onlyDigits(i.NumeroFinNFSe);
    QString faixa = abrasf::ElementoTexto(p.Prefixo2 + QStringLiteral("NumeroNfseInicial"), ini);
    // The final number is left out when it equals the initial one, unless the city requires it.
    // From 10 to 15 both are written; from 10 to 10 only the initial one, or both with
    // ConsultaPorFaixaPreencherNumNfseFinal.
    if (ini != fim || ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal)
        faixa += abrasf::ElementoTexto(p.Prefixo2 + QStringLiteral("NumeroNfseFinal"), fim);
    // The filter is finished here and handed on in P.Xml; MensagemPaginada places it without
    // looking inside.
    p.Xml = abrasf::ElementoEscrito(p.Prefixo + QStringLiteral("Faixa"), faixa);
    GerarMsgDadosConsultaNFSeporFaixa(R, p);
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R,
                                                                  TNFSeParamsResponse& P) {
    MensagemPaginada(R, P, TConsultaPaginada::cpFaixa);
}

// Builds the three page-wise messages in one shape: issuer, the filters already in P.Xml, then the
// page. A range query for notes 10 to 15, page 2, becomes ConsultarNfseFaixaEnvio holding
// Prestador, Faixa and Pagina with 2. The namespace is handed to the outer element alone, and the
// page number is written as it comes, with no check of its range.
void TRUVeNFSeProviderABRASFv2::MensagemPaginada(TNFSeConsultaNFSeResponse& R, TNFSeParamsResponse& P,
                                                 TConsultaPaginada k) {
    const QString& m = P.Prefixo;
    const QString envio = EnvioPaginado(k);
    const QString emissor = EmissorPaginado(P, k);
    R.ArquivoEnvio = abrasf::ElementoEscrito(
        m + envio,
        emissor + P.Xml +
            abrasf::ElementoTexto(m + QStringLiteral("Pagina"), QString::number(R.InfConsultaNFSe().Pagina)),
        P.NameSpace);
}

// The services-taken name sits after the switch, so every path returns a text. A kind added to the
// enumeration without a case here would silently be sent under that name.
QString TRUVeNFSeProviderABRASFv2::EnvioPaginado(TConsultaPaginada k) const {
    switch (k) {
    case TConsultaPaginada::cpFaixa:
        return QStringLiteral("ConsultarNfseFaixaEnvio");
    case TConsultaPaginada::cpPrestado:
        return QStringLiteral("ConsultarNfseServicoPrestadoEnvio");
    case TConsultaPaginada::cpTomado:
        break;
    }
    return QStringLiteral("ConsultarNfseServicoTomadoEnvio");
}

// The issuer's data are the same in all three queries; only the group's name changes. In services
// taken the issuer is the one asking, and the name Prestador is needed there for the provider
// filter that PrepararConsultaServicos may add.
QString TRUVeNFSeProviderABRASFv2::EmissorPaginado(TNFSeParamsResponse& P, TConsultaPaginada k) {
    return abrasf::ElementoEscrito(P.Prefixo + (k == TConsultaPaginada::cpTomado
                                                    ? QStringLiteral("Consulente")
                                                    : QStringLiteral("Prestador")),
                                   BlocoEmitente(P.Prefixo2));
}

// --- services rendered and taken ---------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararConsultaServicos(TNFSeConsultaNFSeResponse& R, const TDocElement& e,
                                                         bool tomado) {
    TNFSeParamsResponse p;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    const QString& m = p.Prefixo;
    const QString& t = p.Prefixo2;
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    // Only the initial number is used; these messages carry a single note number and no final one.
    const QString numero = talvex::text::onlyDigits(i.NumeroIniNFSe);
    if (!numero.isEmpty())
        p.Xml += abrasf::ElementoTexto(m + QStringLiteral("NumeroNfse"), numero);
    // Half a period is dropped, not sent: both dates must be filled. March 2024 goes out as
    // DataInicial 2024-03-01 and DataFinal 2024-03-31, inside PeriodoCompetencia for tpCompetencia
    // and inside PeriodoEmissao for any other kind of period.
    if (positiva(i.DataInicial) && positiva(i.DataFinal)) {
        const QString nome = i.tpPeriodo == TtpPeriodo::tpCompetencia ? QStringLiteral("PeriodoCompetencia")
                                                                      : QStringLiteral("PeriodoEmissao");
        p.Xml += abrasf::ElementoEscrito(
            m + nome, abrasf::ElementoTexto(m + QStringLiteral("DataInicial"),
                                            i.DataInicial.toString(QStringLiteral("yyyy-MM-dd"))) +
                          abrasf::ElementoTexto(m + QStringLiteral("DataFinal"),
                                                i.DataFinal.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    // The provider is a filter only in services taken. In services rendered MensagemPaginada
    // already writes a Prestador group with the issuer, and this one would be a second.
    if (tomado && !i.CNPJPrestador.isEmpty())
        p.Xml += abrasf::ElementoEscrito(m + QStringLiteral("Prestador"),
                                         BlocoParte(i.CNPJPrestador, i.IMPrestador, t));
    if (!i.CNPJTomador.isEmpty())
        p.Xml +=
            abrasf::ElementoEscrito(m + QStringLiteral("Tomador"), BlocoParte(i.CNPJTomador, i.IMTomador, t));
    if (!i.CNPJInter.isEmpty())
        p.Xml += abrasf::ElementoEscrito(m + QStringLiteral("Intermediario"),
                                         BlocoParte(i.CNPJInter, i.IMInter, t));
    if (tomado)
        GerarMsgDadosConsultaNFSeServicoTomado(R, p);
    else
        GerarMsgDadosConsultaNFSeServicoPrestado(R, p);
}

void TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R) {
    if (!ServicoOferecido(R, ConfigGeral.ServicosDisponibilizados().ConsultarServicoPrestado,
                          QStringLiteral("Consultar Serviço Prestado NFSe")))
        return;
    R.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
    // The flag and the message configuration go together: false leads to the services-rendered
    // message, true to the services-taken one.
    PrepararConsultaServicos(R, ConfigMsgDados.ConsultarNFSeServicoPrestado, false);
}

void TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& R) {
    if (!ServicoOferecido(R, ConfigGeral.ServicosDisponibilizados().ConsultarServicoTomado,
                          QStringLiteral("Consultar Serviço Tomado NFSe")))
        return;
    R.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
    PrepararConsultaServicos(R, ConfigMsgDados.ConsultarNFSeServicoTomado, true);
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R,
                                                                         TNFSeParamsResponse& P) {
    MensagemPaginada(R, P, TConsultaPaginada::cpPrestado);
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& R,
                                                                       TNFSeParamsResponse& P) {
    MensagemPaginada(R, P, TConsultaPaginada::cpTomado);
}

// --- signing and reading the page-wise queries -------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    // The signing switch and the message description passed here must belong to the same query;
    // each of the three methods pairs its own.
    AssinarMensagem(R, ConfigAssinar.ConsultarNFSePorFaixa, ConfigMsgDados.ConsultarNFSePorFaixa, false);
}

void TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R) {
    AssinarMensagem(R, ConfigAssinar.ConsultarNFSeServicoPrestado,
                    ConfigMsgDados.ConsultarNFSeServicoPrestado, false);
}

void TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& R) {
    AssinarMensagem(R, ConfigAssinar.ConsultarNFSeServicoTomado, ConfigMsgDados.ConsultarNFSeServicoTomado,
                    false);
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoPaginado(TNFSeConsultaNFSeResponse& R, bool exigeLista) {
    // The answer's notes replace the list.
    Owner().NotasFiscais().Clear();
    // The list was emptied before this call, so an answer that cannot be read leaves it empty, and
    // asking for the next page drops the notes of the one before. A caller that wants all pages
    // has to keep them itself.
    LerRetorno(R, [&](No raiz) {
        const No lista = filho(raiz, nota::ListaNfse);
        // The services-taken answer may hold its notes in the root itself.
        const bool naRaiz = !lista && !exigeLista;
        // The last argument is true whenever the notes are looked for in ListaNfse, including the
        // case where that list is required and absent, in which a null node is passed. It is false
        // only when the root itself is searched.
        for (const TRUVeXmlNode* comp : CompNfseDaLista(naRaiz ? raiz : lista, R, !naRaiz)) {
            LerConfirmacaoCancelamento(comp, R);
            LerSubstituicaoRetorno(comp, R);
            const No nfse = NfseDoCompNfse(comp);
            // Reading ends at the first note that cannot be stored; the earlier ones of the page
            // stay in the list.
            if (!nfse || !ArmazenarNFSeConsultada(nfse, comp, R)) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                return;
            }
        }
    });
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    TratarRetornoPaginado(R, true);
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R) {
    TratarRetornoPaginado(R, true);
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& R) {
    // The only query that does not insist on ListaNfse: without it the notes are looked for
    // directly under the root.
    TratarRetornoPaginado(R, false);
}

} // namespace talvex::nfse::providers
