// The family's configuration, its emission, its queries, its cancellation and the operations it does not
// offer.

#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::providers {

using namespace abrasf2;

namespace {

const QString kNameSpace1 = QString::fromLatin1(kNameSpaceABRASF100);
const QString kNaoImplementado = QStringLiteral("Serviço não implementado pelo Provedor.");
} // namespace

void TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASF::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaSitLote = true;
    g.ConsultaPorFaixa = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = true;
    s.ConsultarNfse = s.CancelarNfse = true;
    DefinirTodosNameSpaces(kNameSpace1);
    ConfigWebServices.VersaoDados = QStringLiteral("1.00");
    ConfigWebServices.VersaoAtrib = QStringLiteral("1.00");
    TConfigMsgDados& m = ConfigMsgDados;
    m.ConsultarNFSePorFaixa.InfElemento.clear();
    m.ConsultarNFSePorFaixa.DocElemento = QStringLiteral("ConsultarNfseEnvio");
    // The layout's request carries its signature beside the Pedido, not inside it.
    m.CancelarNFSe.DocElemento = QStringLiteral("CancelarNfseEnvio");
    m.DadosCabecalho = MontarCabecalho(QString());
}

// --- helpers -----------------------------------------------------------------------------------------------

QString TRUVeNFSeProviderABRASFv1::BlocoEmitente(const QString& t) const {
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    // The Cnpj element whatever the number of digits: the layout knows no other.
    return abrasf::ElementoTexto(t + QStringLiteral("Cnpj"), talvex::text::onlyDigits(e.CNPJ)) +
           MontarTagInscricaoMunicipal(e.InscMun, t);
}

QString TRUVeNFSeProviderABRASFv1::MensagemConsulta(const TNFSeParamsResponse& P,
                                                    const QString& corpo) const {
    return abrasf::MontarEnvio(
        P,
        abrasf::ElementoEscrito(P.Prefixo + QStringLiteral("Prestador"), BlocoEmitente(P.Prefixo2)) + corpo);
}

void TRUVeNFSeProviderABRASFv1::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R, const QString& lista,
                                                    const QString& tag) {
    if (!n)
        return;
    No l = n->Childrens().FindAnyNs(lista);
    if (!l)
        l = filho(n, msg::ListaMensagemRetornoLote, msg::Listamensagemretorno);
    if (!l)
        l = n;
    TRUVeXmlNodeArray itens = l->Childrens().FindAllAnyNs(tag);
    if (itens.empty())
        itens = l->Childrens().FindAllAnyNs(QString::fromLatin1(msg::MensagemRetorno::tipo));
    for (const TRUVeXmlNode* i : itens) {
        const QString codigo = texto(i, msg::MensagemRetorno::Codigo);
        const QString mensagem = texto(i, msg::MensagemRetorno::Mensagem);
        // A code alone is still the city's verdict: dropping it would report a refusal as success.
        if (mensagem.isEmpty() && codigo.isEmpty())
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().Add();
        e->Codigo = codigo;
        e->Descricao = mensagem;
        e->Correcao = texto(i, msg::MensagemRetorno::Correcao);
    }
}

// --- emission ----------------------------------------------------------------------------------------------

bool TRUVeNFSeProviderABRASFv1::AceitaModo(TmodoEnvio AModo) const {
    return AModo != TmodoEnvio::meLoteSincrono && AModo != TmodoEnvio::meUnitario &&
           AModo != TmodoEnvio::meTeste;
}

void TRUVeNFSeProviderABRASFv1::PrepararEmite(TNFSeEmiteResponse& R) {
    if (!AceitaModo(R.ModoEnvio))
        AdicionarErro(R, QStringLiteral("X001"), kNaoImplementado);
    TNFSeParamsResponse params;
    // The count's checks are made also after a refused mode, so that every fault is named at once.
    const bool modo = R.Erros().Count() == 0;
    if (PrepararLoteEmissao(R, params, SemQuebras) && modo)
        GerarMsgDadosEmite(R, params);
}

void TRUVeNFSeProviderABRASFv1::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString& t = P.Prefixo2;
    if (R.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
        R.ArquivoEnvio = abrasf::MontarEnvio(P, P.Xml);
        return;
    }
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(P, R.NumeroLote, BlocoEmitente(t),
                                                         Owner().NotasFiscais().Count());
}

void TRUVeNFSeProviderABRASFv1::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, [&](No raiz) {
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        exigirProtocolo(R, raiz);
    });
}

// --- status and batch --------------------------------------------------------------------------------------

bool TRUVeNFSeProviderABRASFv1::PrepararPorProtocolo(TNFSeWebserviceResponse& R, const QString& AProtocolo,
                                                     const TDocElement& AElemento, const QString& ATag,
                                                     TNFSeParamsResponse& P) {
    if (AProtocolo.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
        return false;
    }
    DefinirNameSpacesMensagem(P, AElemento, AElemento.xmlns);
    P.TagEnvio = ATag;
    return true;
}

// The queries by protocol, the batch's status and the batch: the message the party block and the protocol.
#define TALVEX_ABRASF1_POR_PROTOCOLO(Op, Resposta, Elemento, Tag)                                            \
    void TRUVeNFSeProviderABRASFv1::Preparar##Op(Resposta& R) {                                              \
        TNFSeParamsResponse p;                                                                               \
        if (PrepararPorProtocolo(R, R.Protocolo, ConfigMsgDados.Elemento, QStringLiteral(Tag), p))           \
            GerarMsgDados##Op(R, p);                                                                         \
    }                                                                                                        \
    void TRUVeNFSeProviderABRASFv1::GerarMsgDados##Op(Resposta& R, TNFSeParamsResponse& P) {                 \
        R.ArquivoEnvio = MensagemConsulta(                                                                   \
            P, abrasf::ElementoTexto(P.Prefixo + QStringLiteral("Protocolo"), R.Protocolo));                 \
    }
TALVEX_ABRASF1_POR_PROTOCOLO(ConsultaSituacao, TNFSeConsultaSituacaoResponse, ConsultarSituacao,
                             "ConsultarSituacaoLoteRpsEnvio")
TALVEX_ABRASF1_POR_PROTOCOLO(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, ConsultarLote,
                             "ConsultarLoteRpsEnvio")
#undef TALVEX_ABRASF1_POR_PROTOCOLO

void TRUVeNFSeProviderABRASFv1::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        R.NumeroLote = texto(raiz, lote::ConsultarSituacaoLoteRpsResposta::NumeroLote);
        R.Situacao =
            R.Sucesso ? texto(raiz, lote::ConsultarSituacaoLoteRpsResposta::Situacao) : QStringLiteral("3");
        bool ok = false;
        R.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, R.Situacao));
    });
}

void TRUVeNFSeProviderABRASFv1::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (!R.ArquivoRetorno.trimmed().isEmpty())
        R.Situacao = QStringLiteral("3");
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        if (!R.Sucesso)
            return;
        R.Situacao = texto(raiz, lote::ConsultarLoteRpsResposta::SituacaoLoteRps);
        LerListaNfse(raiz, R);
    });
}

std::vector<TRUVeNFSeProviderABRASFv1::No>
TRUVeNFSeProviderABRASFv1::CompNfseDaListaNfse(No raiz, TNFSeWebserviceResponse& R) {
    const No lista = filho(raiz, nota::ListaNfse);
    if (!lista) {
        AdicionarErro(R, QStringLiteral("X202"), QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
        return {};
    }
    const TRUVeXmlNodeArray comps = lista->Childrens().FindAllAnyNs(QString::fromLatin1(nota::CompNfse));
    if (comps.empty())
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    return {comps.begin(), comps.end()};
}

void TRUVeNFSeProviderABRASFv1::GravarNotasPorRps(const std::vector<No>& comps) {
    QStringList numeros;
    for (No c : comps) {
        const No numero = filho(
            filho(filho(filho(c, nota::Nfse), nota::InfNfse::nome), nota::IdentificacaoRps::nome), "Numero");
        if (!numero || texto(numero).isEmpty())
            throw ERUVeDFeException(
                QStringLiteral("uma NFS-e da resposta não traz o número do seu RPS (Nfse, "
                               "InfNfse, IdentificacaoRps, Numero); nenhuma nota foi gravada."));
        numeros << texto(numero);
    }
    TNotasFiscais& notas = Owner().NotasFiscais();
    for (std::size_t i = 0; i < comps.size(); ++i)
        GravarArquivoNFSe(*AtribuirXmlNFSe(notas.FindByRps(numeros[int(i)]), comps[i]));
}

TRUVeXmlNodeArray TRUVeNFSeProviderABRASFv1::NotasDaListaNfse(No lista, TNFSeWebserviceResponse& R) {
    if (!lista) {
        AdicionarErro(R, QStringLiteral("X202"), QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
        return {};
    }
    TRUVeXmlNodeArray comps = lista->Childrens().FindAllAnyNs(QString::fromLatin1(nota::CompNfse));
    if (comps.empty())
        comps = lista->Childrens().FindAllAnyNs(QString::fromLatin1(nota::ComplNfse));
    if (comps.empty())
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    return comps;
}

void TRUVeNFSeProviderABRASFv1::LerListaNfse(No raiz, TNFSeWebserviceResponse& R) {
    for (const TRUVeXmlNode* c : NotasDaListaNfse(filho(raiz, nota::ListaNfse), R)) {
        TRUVeXmlNodeArray internos = c->Childrens().FindAllAnyNs(QString::fromLatin1(nota::tcCompNfse));
        if (internos.empty())
            internos.push_back(const_cast<TRUVeXmlNode*>(c));
        for (const TRUVeXmlNode* x : internos) {
            LerConfirmacaoCancelamento(x, R);
            LerSubstituicaoRetorno(x, R);
            if (!ArmazenarNFSe(filho(x, nota::Nfse), x, R)) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                return;
            }
            R.Situacao = QStringLiteral("4");
        }
    }
}

namespace {
const QString kNfseSemNumeroAbrasf1 = QStringLiteral(
    "A NFS-e da resposta não traz o seu número (Numero): ela não foi guardada. Consulte a nota.");
} // namespace

bool TRUVeNFSeProviderABRASFv1::ArmazenarNFSe(No nfse, No x, TNFSeWebserviceResponse& R) {
    const No inf = filho(nfse, nota::InfNfse::nome);
    if (!inf)
        return false;
    // A note without its number is no note that could be kept: refused, and nothing stored.
    if (texto(inf, nota::InfNfse::Numero).trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X203"), kNfseSemNumeroAbrasf1);
        return true;
    }
    const No id = filho(inf, nota::IdentificacaoRps::nome);
    TNFSeResumoCollectionItem* item = R.Resumos().Add();
    item->NumeroNota = R.NumeroNota = texto(inf, nota::InfNfse::Numero);
    item->CodigoVerificacao = R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
    item->NumeroRps = R.NumeroRps = texto(id, nota::IdentificacaoRps::Numero);
    item->SerieRps = R.SerieRps = texto(id, nota::IdentificacaoRps::Serie);
    TNotasFiscais& notas = Owner().NotasFiscais();
    TNotaFiscal* nota =
        R.NumeroRps.toLongLong() > 0 ? notas.FindByRps(R.NumeroRps) : notas.FindByNFSe(R.NumeroNota);
    nota = AtribuirXmlNFSe(nota, x);
    GravarArquivoNFSe(*nota);
    item->NomeArq = nota->NomeArq;
    return true;
}

void TRUVeNFSeProviderABRASFv1::LerConfirmacaoCancelamento(No x, TNFSeWebserviceResponse& R) {
    const No bloco = filho(x, canc::NfseCancelamento);
    if (!bloco)
        return;
    const No conf = filho(bloco, canc::Confirmacao::nome, canc::ConfirmacaoCancelamento);
    // The layout dates the confirmation itself; some cities add a block with a verdict and its date.
    R.DataCanc = data(conf, canc::Confirmacao::DataHoraCancelamento, FpFormatoDataHora);
    R.SucessoCanc = positiva(R.DataCanc);
    if (const No inf = filho(conf, canc::InfConfirmacaoCancelamento::nome)) {
        const QDateTime d = data(inf, canc::InfConfirmacaoCancelamento::DataHora, FpFormatoDataHora);
        if (positiva(d))
            R.DataCanc = d;
        R.SucessoCanc = texto(inf, canc::InfConfirmacaoCancelamento::Sucesso)
                            .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    }
    R.DescSituacao.clear();
    if (positiva(R.DataCanc) && R.SucessoCanc)
        R.DescSituacao = QStringLiteral("Nota Cancelada");
}

// --- by RPS and the NFS-e query ----------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv1::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    const TDocElement& e = ConfigMsgDados.ConsultarNFSeRps;
    TNFSeParamsResponse p;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    p.TagEnvio = e.DocElemento;
    GerarMsgDadosConsultaNFSeporRps(R, p);
}

void TRUVeNFSeProviderABRASFv1::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                TNFSeParamsResponse& P) {
    R.ArquivoEnvio = MensagemConsultaRps(P, R.NumeroRps, R.SerieRps, R.TipoRps, BlocoEmitente(P.Prefixo2));
}

void TRUVeNFSeProviderABRASFv1::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    Owner().NotasFiscais().Clear();
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        if (!R.Sucesso)
            return;
        const No c = NotaDaConsultaPorRps(raiz);
        if (!c) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        const No tc = filho(c, nota::tcCompNfse);
        const No x = tc ? tc : c;
        LerConfirmacaoCancelamento(x, R);
        LerSubstituicaoRetorno(x, R);
        const No inf = filho(filho(x, nota::Nfse), nota::InfNfse::nome);
        if (!inf)
            return;
        R.idNota = talvex::dfe::atributo(inf, "Id");
        // The layout spells it in lower case.
        if (R.idNota.isEmpty())
            R.idNota = talvex::dfe::atributo(inf, "id");
        R.NumeroNota = texto(inf, nota::InfNfse::Numero);
        if (R.NumeroNota.trimmed().isEmpty())
            return AdicionarErro(R, QStringLiteral("X203"), kNfseSemNumeroAbrasf1);
        R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
        R.Data = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
        TNotaFiscal* n = AtribuirXmlNFSe(Owner().NotasFiscais().FindByNFSe(R.NumeroNota), c);
        GravarArquivoNFSe(*n);
    });
}

TRUVeNFSeProviderABRASFv1::No TRUVeNFSeProviderABRASFv1::NotaDaConsultaPorRps(No raiz) {
    return filho(raiz, nota::CompNfse, nota::ComplNfse);
}

TMetodo TRUVeNFSeProviderABRASFv1::MetodoDaConsulta(TtpConsulta ATipo) {
    switch (ATipo) {
    case TtpConsulta::tcPorFaixa:
        return TMetodo::tmConsultarNFSePorFaixa;
    case TtpConsulta::tcServicoPrestado:
        return TMetodo::tmConsultarNFSeServicoPrestado;
    case TtpConsulta::tcServicoTomado:
        return TMetodo::tmConsultarNFSeServicoTomado;
    case TtpConsulta::tcPorChave:
        return TMetodo::tmConsultarNFSePorChave;
    default:
        return TMetodo::tmConsultarNFSe;
    }
}

void TRUVeNFSeProviderABRASFv1::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    R.Metodo = MetodoDaConsulta(i.tpConsulta);
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorPeriodo) {
        AdicionarErro(R, QStringLiteral("X001"), kNaoImplementado);
        return;
    }
    const TDocElement& e = ConfigMsgDados.ConsultarNFSe;
    TNFSeParamsResponse p;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    p.TagEnvio = e.DocElemento;
    const QString& m = p.Prefixo;
    const QString& t = p.Prefixo2;
    const QString numero = talvex::text::onlyDigits(i.NumeroIniNFSe);
    if (!numero.isEmpty())
        p.Xml += abrasf::ElementoTexto(m + QStringLiteral("NumeroNfse"), numero);
    if (positiva(i.DataInicial) && positiva(i.DataFinal))
        p.Xml += abrasf::ElementoEscrito(
            m + QStringLiteral("PeriodoEmissao"),
            abrasf::ElementoTexto(m + QStringLiteral("DataInicial"),
                                  i.DataInicial.toString(QStringLiteral("yyyy-MM-dd"))) +
                abrasf::ElementoTexto(m + QStringLiteral("DataFinal"),
                                      i.DataFinal.toString(QStringLiteral("yyyy-MM-dd"))));
    const auto parte = [&](const QString& doc, const QString& im) {
        return abrasf::ElementoEscrito(t + QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(doc, t)) +
               MontarTagInscricaoMunicipal(im, t);
    };
    if (!i.CNPJTomador.isEmpty())
        p.Xml += abrasf::ElementoEscrito(m + QStringLiteral("Tomador"), parte(i.CNPJTomador, i.IMTomador));
    if (!i.CNPJInter.isEmpty())
        p.Xml += abrasf::ElementoEscrito(
            m + QStringLiteral("IntermediarioServico"),
            (i.RazaoInter.isEmpty()
                 ? QString()
                 : abrasf::ElementoTexto(t + QStringLiteral("RazaoSocial"), i.RazaoInter)) +
                parte(i.CNPJInter, i.IMInter));
    GerarMsgDadosConsultaNFSe(R, p);
}

void TRUVeNFSeProviderABRASFv1::GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& R,
                                                          TNFSeParamsResponse& P) {
    R.ArquivoEnvio = MensagemConsulta(P, P.Xml);
}

void TRUVeNFSeProviderABRASFv1::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    Owner().NotasFiscais().Clear();
    LerRetorno(R, [&](No raiz) { LerListaNfse(raiz, R); });
}

// --- cancellation ------------------------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv1::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (!ConferirPedidoCancelamento(R))
        return;
    const TInfCancelamento& i = R.InfCancelamento();
    TNFSeParamsResponse p;
    if (ConfigGeral.CancPreencherMotivo) {
        if (i.MotCancelamento.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X110"), QStringLiteral("Motivo do Cancelamento não informado."));
            return;
        }
        p.Motivo = i.MotCancelamento.trimmed();
    }
    const TDocElement& e = ConfigMsgDados.CancelarNFSe;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    p.IdAttr = IdCancelamentoEmitente(i.NumeroNFSe);
    GerarMsgDadosCancelaNFSe(R, p);
}

void TRUVeNFSeProviderABRASFv1::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                         TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const QString& t = P.Prefixo2;
    // The motive goes as the element the request carries; the parameters hold its text.
    if (!P.Motivo.isEmpty())
        P.Motivo = abrasf::ElementoTexto(t + QStringLiteral("MotivoCancelamento"), P.Motivo);
    const QString id = abrasf::ElementoTexto(t + QStringLiteral("Numero"), i.NumeroNFSe) + BlocoEmitente(t) +
                       abrasf::ElementoTexto(t + QStringLiteral("CodigoMunicipio"), ConfigGeral.CodIBGE);
    R.ArquivoEnvio = abrasf::PedidoCancelamento(P, {.identificacao = id,
                                                    .codigo = i.CodCancelamento,
                                                    .atributos = P.IdAttr,
                                                    .prefixoPedido = P.Prefixo});
}

void TRUVeNFSeProviderABRASFv1::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TRetCancelamento& ret = R.RetCancelamento();
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        No bloco = filho(raiz, canc::Cancelamento, canc::RetCancelamento);
        if (const No n = filho(bloco, canc::NfseCancelamento))
            bloco = n;
        if (!bloco) {
            if (R.Sucesso)
                AdicionarErro(R, QStringLiteral("X209"),
                              QStringLiteral("Retorno do Cancelamento não encontrado."));
            R.Sucesso = false;
            return;
        }
        const No conf = filho(bloco, canc::Confirmacao::nome);
        if (!conf) {
            AdicionarErro(R, QStringLiteral("X204"),
                          QStringLiteral("Confirmação do cancelamento não encontrada."));
            R.Sucesso = false;
            return;
        }
        ret.DataHora = data(conf, canc::Confirmacao::DataHoraCancelamento, FpFormatoDataHora);
        if (!positiva(ret.DataHora))
            ret.DataHora = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
        ret.Situacao = QStringLiteral("Cancelado");
        const No pedido = filho(conf, canc::Pedido);
        const No inf = filho(pedido, canc::InfPedidoCancelamento::nome);
        if (inf) {
            const TRUVeXmlAttribute* a = inf->Attributes().Items(AtributoId());
            ret.Pedido().InfID.ID = a ? a->Content() : QString();
            ret.Pedido().CodigoCancelamento = texto(inf, canc::InfPedidoCancelamento::CodigoCancelamento);
            if (const No id = filho(inf, canc::IdentificacaoNfse::nome)) {
                namespace idn = canc::IdentificacaoNfse;
                TIdentificacaoNfse& ident = ret.Pedido().IdentificacaoNfse;
                ident.Numero = texto(id, idn::Numero);
                ident.Cnpj = texto(id, idn::Cnpj);
                ident.InscricaoMunicipal = texto(id, idn::InscricaoMunicipal);
                ident.CodigoMunicipio = texto(id, idn::CodigoMunicipio);
            }
        }
        const No confirmacao = filho(conf, canc::InfConfirmacaoCancelamento::nome);
        if (confirmacao) {
            ret.Sucesso = texto(confirmacao, canc::InfConfirmacaoCancelamento::Sucesso);
            const QDateTime d =
                data(confirmacao, canc::InfConfirmacaoCancelamento::DataHora, FpFormatoDataHora);
            if (positiva(d))
                ret.DataHora = d;
            if (cancelamentoRecusado(ret.Sucesso)) {
                ret.Situacao.clear();
                recusarCancelamento(R, ret.Sucesso);
                R.Sucesso = false;
                return;
            }
        } else if (positiva(ret.DataHora)) {
            ret.Sucesso = QStringLiteral("true");
        }
        const QString documento = QStringLiteral("<Cancelamento ") +
                                  atributosDe(R.ArquivoEnvio, QStringLiteral("CancelarNfseEnvio")) +
                                  QLatin1Char('>') +
                                  (pedido ? QString::fromUtf8(pedido->OuterXml()) : QString()) +
                                  (confirmacao ? QString::fromUtf8(confirmacao->OuterXml()) : QString()) +
                                  QStringLiteral("</Cancelamento>");
        // The Id comes from the city: the file keeps only a safe base name in the cancellations folder.
        R.PathNome =
            GravarArquivoCancelamento(ret.Pedido().InfID.ID + QStringLiteral("-procCancNFSe"), documento);
    });
}

// --- what the family does not offer ------------------------------------------------------------------------

void TRUVeNFSeProviderABRASFv1::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    AdicionarErro(R, QStringLiteral("X001"), kNaoImplementado);
    Recusar(QStringLiteral("Substituir NFSe"));
}

void TRUVeNFSeProviderABRASFv1::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse&,
                                                           TNFSeParamsResponse&) {
    throw ERUVeDFeException(QStringLiteral("Serviço Substituir NFSe não implementado para este provedor."));
}

void TRUVeNFSeProviderABRASFv1::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse&) {
    throw ERUVeDFeException(QStringLiteral("Serviço Substituir NFSe não implementado para este provedor."));
}

} // namespace talvex::nfse::providers
