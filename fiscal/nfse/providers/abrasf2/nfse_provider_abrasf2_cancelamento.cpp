// The family's cancellation (request, answer, the cancellation document kept) and substitution (the
// cancellation request with the new RPS, and the two NFS-e of the answer).

#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::providers {

using namespace abrasf2;

// --- cancellation ------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (!ServicoOferecido(R, ConfigGeral.ServicosDisponibilizados().CancelarNfse, QStringLiteral("Cancelar")))
        return;
    if (!ConferirPedidoCancelamento(R))
        return;
    const TInfCancelamento& i = R.InfCancelamento();
    const TDocElement& e = ConfigMsgDados.CancelarNFSe;
    TNFSeParamsResponse p;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    // The request's own namespace again on the signed element, so that it stands on its own.
    if (!e.xmlns.isEmpty())
        p.NameSpace2 = DeclaracaoNameSpace(e.xmlns, ConfigMsgDados.Prefixo);
    p.IdAttr = IdCancelamentoEmitente(i.NumeroNFSe);
    const TConfigGeral& g = ConfigGeral;
    if (g.CancPreencherSerieNfse) {
        if (i.SerieNFSe.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X112"), QStringLiteral("Série da NFSe não informada."));
            return;
        }
        p.Serie = abrasf::ElementoTexto(p.Prefixo2 + QStringLiteral("Serie"), i.SerieNFSe.trimmed());
    }
    if (g.CancPreencherMotivo) {
        if (i.MotCancelamento.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X110"), QStringLiteral("Motivo do Cancelamento não informado."));
            return;
        }
        p.Motivo = abrasf::ElementoTexto(p.Prefixo + QStringLiteral("MotivoCancelamento"),
                                         i.MotCancelamento.trimmed());
    }
    if (g.CancPreencherCodVerificacao) {
        if (i.CodVerificacao.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X117"),
                          QStringLiteral("Código de Verificação/Validação não informado."));
            return;
        }
        p.CodigoVerificacao = abrasf::ElementoTexto(p.Prefixo + QStringLiteral("CodigoVerificacao"),
                                                    i.CodVerificacao.trimmed());
    }
    GerarMsgDadosCancelaNFSe(R, p);
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                         TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    const QString id =
        abrasf::ElementoTexto(t + QStringLiteral("Numero"), i.NumeroNFSe) + P.Serie + BlocoEmitente(t) +
        abrasf::ElementoTexto(t + QStringLiteral("CodigoMunicipio"), QString::number(i.CodMunicipio)) +
        P.CodigoVerificacao;
    const QString inf = abrasf::ElementoEscrito(
        t + QStringLiteral("InfPedidoCancelamento"),
        abrasf::ElementoEscrito(t + QStringLiteral("IdentificacaoNfse"), id) +
            abrasf::ElementoTexto(t + QStringLiteral("CodigoCancelamento"), i.CodCancelamento) + P.Motivo,
        P.IdAttr + P.NameSpace2);
    R.ArquivoEnvio =
        abrasf::ElementoEscrito(m + QStringLiteral("CancelarNfseEnvio"),
                                abrasf::ElementoEscrito(t + QStringLiteral("Pedido"), inf), P.NameSpace);
}

QString TRUVeNFSeProviderABRASFv2::CancelamentoNaCidade(TNFSeCancelaNFSeResponse& R,
                                                        const TNFSeParamsResponse& P,
                                                        const QString& APrefixoPedido,
                                                        const QString& AAposEmitente) const {
    const TInfCancelamento& i = R.InfCancelamento();
    const int cidade = Owner().Configuracoes().Geral().CodigoMunicipio();
    return abrasf::PedidoCancelamentoEscrito(
        P, {.identificacao = abrasf::IdentificacaoNfseEscrita(
                P, i.NumeroNFSe, BlocoEmitente(P.Prefixo2) + AAposEmitente, cidade),
            .codigo = i.CodCancelamento,
            .atributos = P.IdAttr,
            .prefixoPedido = APrefixoPedido});
}

void TRUVeNFSeProviderABRASFv2::LerNfseCancelamento(No bloco, const char* AConfirmacao,
                                                    TNFSeCancelaNFSeResponse& R) {
    if (!bloco) {
        AdicionarErro(R, QStringLiteral("X210"), QStringLiteral("Nfse do Cancelamento não encontrada."));
        return;
    }
    const No conf = filho(bloco, AConfirmacao);
    if (!conf) {
        AdicionarErro(R, QStringLiteral("X204"),
                      QStringLiteral("Confirmação do Cancelamento não encontrada."));
        return;
    }
    TRetCancelamento& ret = R.RetCancelamento();
    ret.DataHora = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
    if (const No inf = filho(filho(conf, canc::Pedido), canc::InfPedidoCancelamento::nome))
        lerPedidoCancelamento(inf, ret.Pedido());
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TRetCancelamento& ret = R.RetCancelamento();
    LerRetorno(R, [&](No raiz) {
        const No retorno = filho(raiz, canc::RetCancelamento, canc::RetornoCancelamento);
        if (!retorno) {
            AdicionarErro(R, QStringLiteral("X209"),
                          QStringLiteral("Retorno do Cancelamento não encontrado."));
            return;
        }
        LerMensagensRetorno(retorno, R);
        const No bloco = filho(retorno, canc::NfseCancelamento);
        if (!bloco) {
            AdicionarErro(R, QStringLiteral("X210"), QStringLiteral("Nfse do Cancelamento não encontrada."));
            return;
        }
        No conf = filho(bloco, canc::Confirmacao::nome, canc::ConfirmacaoCancelamento);
        if (!conf)
            conf = bloco;
        ret.DataHora = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
        No pedido = filho(conf, canc::Pedido, canc::PedidoCancelamento);
        const No inf = filho(pedido ? pedido : conf, canc::InfPedidoCancelamento::nome);
        if (!inf)
            return;
        const TRUVeXmlAttribute* a = inf->Attributes().Items(AtributoId());
        ret.Pedido().InfID.ID = a ? a->Content() : QString();
        if (!lerPedidoCancelamento(inf, ret.Pedido()))
            return;
        if (!positiva(ret.DataHora)) {
            ret.Sucesso.clear();
            ret.Situacao.clear();
            return;
        }
        ret.Sucesso = QStringLiteral("Sim");
        ret.Situacao = QStringLiteral("Cancelado");
        const QString documento = QStringLiteral("<Cancelamento ") +
                                  atributosDe(R.ArquivoEnvio, QStringLiteral("CancelarNfseEnvio")) +
                                  QLatin1Char('>') +
                                  elementoNoTexto(R.ArquivoEnvio, QStringLiteral("Pedido"), true) +
                                  elementoNoTexto(R.ArquivoRetorno, QStringLiteral("DataHora"), false) +
                                  QStringLiteral("</Cancelamento>");
        // The Id comes from the city: the file keeps only a safe base name in the cancellations folder.
        R.PathNome =
            GravarArquivoCancelamento(ret.Pedido().InfID.ID + QStringLiteral("-procCancNFSe"), documento);
    });
}

// --- substitution ------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv2::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    if (!ServicoOferecido(R, ConfigGeral.ServicosDisponibilizados().SubstituirNfse,
                          QStringLiteral("Substituir NFSe")))
        return;
    if (R.PedCanc.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X107"), QStringLiteral("Pedido de Cancelamento não informado."));
        return;
    }
    TNotasFiscais& notas = Owner().NotasFiscais();
    const int n = notas.Count();
    if (n < 1)
        AdicionarErro(R, QStringLiteral("X002"), QStringLiteral("Nenhum RPS adicionado ao componente."));
    else if (n > 1)
        AdicionarErro(
            R, QStringLiteral("X003"),
            QStringLiteral("Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: %1")
                .arg(n));
    if (R.Erros().Count() > 0)
        return;
    const TDocElement& e = ConfigMsgDados.SubstituirNFSe;
    TNFSeParamsResponse p;
    p.TagEnvio = e.DocElemento;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    TNotaFiscal& nota = *notas[0];
    p.Xml = RpsDaMensagem(nota, ConfigAssinar.RpsSubstituirNFSe, p.NameSpace, SemQuebras);
    if (!ConfigGeral.Identificador.isEmpty())
        p.IdAttr = QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"Sub_") +
                   talvex::text::onlyDigits(nota.NFSe().IdentificacaoRps.Numero) + QLatin1Char('"');
    GerarMsgDadosSubstituiNFSe(R, p);
}

void TRUVeNFSeProviderABRASFv2::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& R,
                                                           TNFSeParamsResponse& P) {
    const QString& m = P.Prefixo;
    R.ArquivoEnvio = abrasf::MontarEnvio(
        P, abrasf::ElementoEscrito(m + QStringLiteral("SubstituicaoNfse"), R.PedCanc + P.Xml, P.IdAttr));
}

QString TRUVeNFSeProviderABRASFv2::ArmazenarNFSeSubstituicao(No bloco, TNFSeSubstituiNFSeResponse& R) {
    const No comp = filho(bloco, nota::CompNfse);
    if (!comp) {
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return QString();
    }
    const No numero = filho(filho(filho(comp, nota::Nfse), nota::InfNfse::nome), nota::InfNfse::Numero);
    if (!numero)
        return QString();
    const QString n = texto(numero);
    TNotaFiscal* nf = AtribuirXmlNFSe(Owner().NotasFiscais().FindByNFSe(n), comp);
    GravarArquivoNFSe(*nf);
    return n;
}

void TRUVeNFSeProviderABRASFv2::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    LerRetorno(R, [&](No raiz) {
        const No ret = filho(raiz, subst::RetSubstituicao);
        if (!ret) {
            AdicionarErro(R, QStringLiteral("X205"),
                          QStringLiteral("Retorno da Substituição não encontrado."));
            return;
        }
        LerMensagensRetorno(ret, R);
        const No substituida = filho(ret, subst::NfseSubstituida);
        if (!substituida) {
            AdicionarErro(R, QStringLiteral("X206"), QStringLiteral("Nfse Substituida não encontrada."));
            return;
        }
        R.NumNotaSubstituida = ArmazenarNFSeSubstituicao(substituida, R);
        const No comp = filho(substituida, nota::CompNfse);
        if (!comp) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        const No inf = filho(filho(comp, nota::Nfse), nota::InfNfse::nome);
        if (!inf) {
            TNFSeEventoCollectionItem* a = R.Alertas().Add();
            a->Codigo = QStringLiteral("X203");
            a->Descricao =
                QStringLiteral("NFSe substituída retornada sem InfNfse: o código de verificação e a "
                               "data de emissão não foram informados pela prefeitura.");
        }
        R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
        R.Data = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
        const No substituidora = filho(ret, subst::NfseSubstituidora);
        if (!substituidora) {
            AdicionarErro(R, QStringLiteral("X207"), QStringLiteral("Nfse Substituidora não encontrada."));
            return;
        }
        R.NumNotaSubstituidora = ArmazenarNFSeSubstituicao(substituidora, R);
        // The new note is what the substitution issued: without its number there is nothing to keep.
        if (R.NumNotaSubstituidora.isEmpty() && R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    });
}

} // namespace talvex::nfse::providers
