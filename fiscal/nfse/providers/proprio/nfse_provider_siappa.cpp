#include "fiscal/nfse/providers/proprio/nfse_provider_siappa.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_siappa.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace {

namespace csi = campos::siappa;

namespace grSi = campos::siappa::Grupo;
const char* const kRaizRps = grSi::RaizRps.tag;
const char* const kRaizNota = grSi::RaizNota.tag;
const char* const kRaizConsulta = grSi::RaizConsulta.tag;

const char* const kSemResumo = "VIDE DESCRICAO DETALHADA";

// The city's sentence about its test note says it is cancelled: its exact words, in that case.
bool canceladaNoTeste(const QString& AMensagem) {
    return AMensagem.contains(QStringLiteral("nfs-e de teste está cancelada"));
}

// A date of the city: "dd/MM/yyyy" with a time or not, in the city's clock; none when empty. Anything else
// is refused naming the element.
QDateTime dataSiappa(const QString& texto, const QString& elemento, const QTimeZone& zona) {
    const QString t = texto.trimmed();
    QDateTime d;
    if (t.isEmpty() || lerDataBrasileira(t, zona, d))
        return d;
    throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data").arg(elemento, t));
}

// --- the issue message's rows ------------------------------------------------------------------------------

// "S" when the service is taxed where the provider is: the service's city when it has a full IBGE code,
// otherwise the taker's.
QString localRetencao(const TNFSe& x) {
    const QString servico = x.Servico.CodigoMunicipio.trimmed();
    const QString prestador = x.Prestador.Endereco.CodigoMunicipio.trimmed();
    const QString local = servico.size() == 7 ? servico : x.Tomador.Endereco.CodigoMunicipio.trimmed();
    return local == prestador ? QStringLiteral("S") : QStringLiteral("N");
}

// The first "NFS_E_XML" of an answer: the node itself, an element below it, or a document carried as an
// element's text (which `guardado` then keeps).
No notaDentro(No n, std::unique_ptr<TRUVeXmlDocument>& guardado) {
    if (!n)
        return nullptr;
    if (n->LocalName() == QLatin1String(kRaizNota))
        return n;
    bool filhos = false;
    for (const auto& c : n->Childrens()) {
        if (c->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        filhos = true;
        if (const No r = notaDentro(c.get(), guardado))
            return r;
    }
    if (filhos || !n->Content().contains(QLatin1String(kRaizNota)))
        return nullptr;
    std::unique_ptr<TRUVeXmlDocument> d;
    try {
        d = TNFSeRClass::DocumentoDoTexto(n->Content());
    } catch (const std::exception&) {
        // The note is there and cannot be read: said, never left out.
        throw ERUVeNFSeException(
            QStringLiteral("A NFS-e da resposta (elemento \"%1\") não pôde ser lida como XML.")
                .arg(n->LocalName()));
    }
    if (!d || !d->Root() || d->Root()->LocalName() != QLatin1String(kRaizNota))
        return nullptr;
    guardado = std::move(d);
    return guardado->Root();
}

} // namespace

// --- the issue message -------------------------------------------------------------------------------------

// What the issue message's layout leaves to code: the credentials of the settings, the values worked out
// from others, the summary's placeholder and the description's line breaks.
const leiaute::Ganchos& GanchosSiappa::todos() {
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        // Values written, nothing read.
        const auto escrito = [&h](const char* nome, QString (*valor)(const Contexto&)) {
            h.escritoTexto(nome, valor);
        };
        escrito("usuario", [](const Contexto& c) { return c.escritor->Usuario.trimmed(); });
        escrito("token", [](const Contexto& c) { return c.escritor->ChaveAutoriz.trimmed(); });
        escrito("localRetencao", [](const Contexto& c) { return localRetencao(c.nota); });
        escrito("execucao", [](const Contexto& c) {
            return c.escritor->Ambiente == TRUVeTipoAmbiente::taHomologacao ? QStringLiteral("T")
                                                                            : QStringLiteral("D");
        });
        // Written trimmed; read, trimmed, when present.
        h.conversao(
            "aparado", [](const Contexto&, const Ref& r) { return r.texto().trimmed(); },
            leiaute::conversoesComuns().conversaoDe("presente")->ler);
        h.conversao(
            "resumo",
            [](const Contexto&, const Ref& r) {
                return r.texto().isEmpty() ? QString::fromLatin1(kSemResumo) : r.texto();
            },
            [](const Contexto&, No pai, const Campo& c, const Ref& r) {
                const QString resumo = la::texto(pai, c).trimmed();
                r.texto() = resumo == QLatin1String(kSemResumo) ? QString() : resumo;
            });
        // The description with the user's line-break marker made the city's (a line feed), as the writer had
        // it before its own marker became the line feed; read without the city's line breaks.
        h.conversao(
            "detalhada",
            [](const Contexto& c, const Ref&) { return static_cast<TNFSeW_Siappa*>(c.escritor)->FDetalhada; },
            leiaute::conversoesComuns().conversaoDe("semQuebras")->ler);
        // The rate applied only where the tax is not the provider's city's.
        h.condicao("retencaoFora",
                   [](const Contexto& c) { return localRetencao(c.nota) == QLatin1String("N"); });
        // The note's free texts, trimmed and without the city's line breaks, when the note has them.
        h.conversao(
            "livre", [](const Contexto&, const Ref& r) { return r.texto(); },
            leiaute::lidaSePresente(leiaute::conversoesComuns().conversaoDe("semQuebras")->ler));
        // The service items the description carries, when the note has one.
        h.lido("itensDaDescricao", leiaute::lidoSePresente([](const Contexto& c, No, const Campo&) {
                   c.leitor->LerItensDiscriminacao(c.nota.Servico.Discriminacao);
               }));
        h.tabela<TStatusNFSe>("situacao", csi::codigos::situacao);
        // The query's date is the note's emission and competence.
        h.lido("dataDaConsulta", [](const Contexto& c, No pai, const Campo& campo) {
            try {
                c.nota.DataEmissao = c.nota.Competencia =
                    dataSiappa(la::texto(pai, campo), campo.tagTexto(), c.leitor->FusoDaCidade());
            } catch (const std::exception& e) {
                leiaute::anotar(c, campo.tagTexto(), QString::fromUtf8(e.what()));
            }
        });
        // Cancelled only by the city's exact words about its test note.
        h.lido("canceladaNoTeste", [](const Contexto& c, No pai, const Campo& campo) {
            c.nota.SituacaoNfse =
                canceladaNoTeste(la::texto(pai, campo)) ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
        });
        return h;
    }();
    return g;
}

bool TNFSeW_Siappa::GerarXml() {
    lt::iniciarEscrita(*this);
    TNFSe& x = *NFSe;
    x.InfID.ID = x.IdentificacaoRps.Numero;
    FDetalhada = ComQuebras(x.Servico.Discriminacao);
    // Every line break of a text stays one (the city's is a line feed): the user's marker went above.
    Opcoes().QuebraLinha = QStringLiteral("\n");
    Document().SetRoot(leiaute::escrever(*this, csi::leiautes::rps, x, GanchosSiappa::todos()));
    return true;
}

// --- the readers -------------------------------------------------------------------------------------------

bool TNFSeR_Siappa::LerXml() {
    const auto tipo = [](No raiz) {
        const QString nome = raiz->LocalName();
        if (nome == QLatin1String(kRaizRps))
            return TtpXML::txmlRPS;
        if (nome == QLatin1String(kRaizNota) || nome == QLatin1String(kRaizConsulta))
            return TtpXML::txmlNFSe;
        throw ERUVeNFSeException(
            QStringLiteral("O documento \"%1\" não é uma NFS-e nem um RPS do provedor Siappa; confira o "
                           "arquivo informado.")
                .arg(nome));
    };
    return LerPeloTipo(tipo, [this](No raiz) {
        if (tpXML == TtpXML::txmlRPS)
            return LerXmlRps(raiz);
        if (raiz->LocalName() == QLatin1String(kRaizConsulta))
            LerConsulta(raiz);
        return LerXmlNfse(raiz);
    });
}

bool TNFSeR_Siappa::LerXmlRps(No d) {
    leiaute::ler(*this, d, csi::leiautes::rps, *NFSe, GanchosSiappa::todos());
    LerItensDiscriminacao(NFSe->Servico.Discriminacao);
    return true;
}

// The query's own fields; the note, when the answer carries it, is read after them.
void TNFSeR_Siappa::LerConsulta(No c) {
    leiaute::ler(*this, c, csi::leiautes::consulta, *NFSe, GanchosSiappa::todos());
}

bool TNFSeR_Siappa::LerXmlNfse(No ANode) {
    TNFSe& x = *NFSe;
    std::unique_ptr<TRUVeXmlDocument> guardado;
    const No raiz = notaDentro(ANode, guardado);
    if (!raiz) {
        // The query's answer without the note itself: its own fields are what the city gave.
        if (ANode->LocalName() == QLatin1String(kRaizConsulta) && !x.Numero.isEmpty())
            return true;
        throw ERUVeNFSeException(
            QStringLiteral("A resposta da prefeitura não traz a NFS-e (elemento \"NFS_E_XML\")."));
    }
    const No r = la::filho(la::filho(raiz, grSi::Detalhes_NFS_e.tag), grSi::Reg_NFS_E.tag);
    if (!r)
        throw ERUVeNFSeException(QStringLiteral(
            "A NFS-e da prefeitura não traz o registro da nota (\"Detalhes_NFS_e\"/\"Reg_NFS_E\")."));
    leiaute::ler(*this, raiz, csi::leiautes::nota, x, GanchosSiappa::todos());
    x.Competencia = x.DataEmissao;
    TValores& v = x.Servico.Valores;
    v.ValorLiquidoNfse = v.ValorServicos;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    LerCampoLink();
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QStringList TRUVeNFSeXWebserviceSiappa::SegredosDerivados() const {
    static const QRegularExpression token(QStringLiteral("<(?:[\\w.-]+:)?Ws_000_out_token>\\s*([^<\\s]+)"));
    QStringList r;
    for (auto it = token.globalMatch(FPRetorno); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

namespace providers {

namespace {

// The query's and the cancellation's request, its elements after the operation's prefix, an empty one
// written short as the city's writer writes it.
QString pedidoDaNotaSiappa(TNFSeWebserviceResponse& R, TRUVeNFSeXProvider& AProvedor, const char* raiz,
                           const char* prefixo, const QDateTime& data, const QString& numero,
                           const QString& codServ, const QString& codVerificacao, bool opcaoEmail,
                           const QString& execucao) {
    pedido::Ganchos g;
    g.valor("ano", [&data](const pedido::Fonte&) { return data.toString(QStringLiteral("yyyy")); })
        .valor("mes", [&data](const pedido::Fonte&) { return data.toString(QStringLiteral("MM")); })
        .valor("numero", [&numero](const pedido::Fonte&) { return numero.trimmed(); })
        .valor("atividade", [&codServ](const pedido::Fonte&) { return codServ.trimmed(); })
        .valor("validacao", [&codVerificacao](const pedido::Fonte&) { return codVerificacao.trimmed(); })
        .valor("execucao", [&execucao](const pedido::Fonte&) { return execucao; })
        .condicao("email", [opcaoEmail](const pedido::Fonte&) { return opcaoEmail; });
    pedido::Moldura m;
    m.nomeRaiz = QString::fromLatin1(raiz);
    m.prefixo = QLatin1String(prefixo) + QStringLiteral("_in_");
    m.vazioCurto = true;
    return pedido::escrever(csi::pedidos::nota, pedido::Fonte(R, AProvedor), g, m);
}

} // namespace

QString TRUVeNFSeProviderSiappa::GetDadosOpcExecucao() const {
    return Owner().Configuracoes().WebServices().AmbienteCodigo() == 2 ? QStringLiteral("T")
                                                                       : QStringLiteral("D");
}

QString TRUVeNFSeProviderSiappa::TrocarQuebradeLinha(const QString& ATexto, const QString&) {
    if (ATexto.trimmed().isEmpty())
        return ATexto;
    QString t = ATexto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString r;
    r.reserve(t.size());
    bool marcacao = false;
    qsizetype inicioTexto = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('<')) {
            marcacao = true;
        } else if (c == QLatin1Char('>')) {
            marcacao = false;
            inicioTexto = r.size() + 1;
        } else if (c == QLatin1Char('\n')) {
            if (marcacao) {
                r += QLatin1Char(' ');
                continue;
            }
            // Between elements (nothing but blanks since the last tag and up to the next): formatting.
            const qsizetype proximo = t.indexOf(QLatin1Char('<'), i);
            const QString antes = r.mid(inicioTexto);
            const QString depois = t.mid(i, proximo < 0 ? -1 : proximo - i);
            if (antes.trimmed().isEmpty() && depois.trimmed().isEmpty()) {
                r.truncate(inicioTexto);
                i = proximo < 0 ? t.size() : proximo - 1;
                continue;
            }
            r += QStringLiteral("&#10;");
            continue;
        }
        r += c;
    }
    return r;
}

void TRUVeNFSeProviderSiappa::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    if (&R == &Respostas().GerarToken())
        return;
    // The query and the cancellation check the login first, naming what is missing; the issue message
    // carries it too.
    if (&R == &Respostas().Emite())
        ExigirLogin(R, true);
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    ExigirDoEmitente(R, e.WSChaveAutoriz, "WSChaveAutoriz",
                     QStringLiteral("o token de acesso (obtenha-o com GerarToken)"));
    // The token this session obtained and the settings carry: past its expiry the city refuses it.
    const TNFSeGerarTokenResponse& t = Respostas().GerarToken();
    if (R.Erros().Count() == 0 && !t.Token.isEmpty() && t.Token == e.WSChaveAutoriz.trimmed()) {
        const QString erro = TokenInvalido(&t);
        if (!erro.isEmpty())
            AdicionarErro(R, QStringLiteral("X006"), erro);
    }
}

void TRUVeNFSeProviderSiappa::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
}

namespace {

// The answer's element read: a status other than "S" that the city gave without an error of its own is still
// no success.
respostaPropria::Ganchos confirmada() {
    respostaPropria::Ganchos g;
    g.depois = [](TNFSeWebserviceResponse& R, No) {
        if (R.Situacao == QLatin1String("S") || R.Erros().Count() > 0)
            return;
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = QStringLiteral("X204");
        e->Descricao =
            QStringLiteral("A prefeitura não confirmou a operação (status \"%1\") e não informou o "
                           "motivo. Consulte a NFS-e antes de repetir a operação.")
                .arg(R.Situacao);
    };
    return g;
}

} // namespace

void TRUVeNFSeProviderSiappa::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRespostaPropria(R, csi::respostas::emite, confirmada());
}

bool TRUVeNFSeProviderSiappa::ConferirLogin(TNFSeWebserviceResponse& R) {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    return !pedido::falta(R, {{e.WSUser, "X119", "Emitente.WSUser não informado."},
                              {e.WSSenha, "X120", "Emitente.WSSenha não informada."}});
}

bool TRUVeNFSeProviderSiappa::ConferirConsultaOuCancelamento(TNFSeWebserviceResponse& R,
                                                             const QDateTime& AData, const char* ACodigoData,
                                                             const QString& ADescricaoData,
                                                             const QString& ANumero, const QString& ACodServ,
                                                             const QString& ACodVerificacao) {
    if (!AData.isValid()) {
        AdicionarErro(R, QString::fromLatin1(ACodigoData), ADescricaoData);
        return false;
    }
    return !pedido::falta(R, {{ANumero, "X108", "Número da NFSe não informado."},
                              {ACodServ, "X123", "Código do Serviço não informado."},
                              {ACodVerificacao, "X117", "Código de Verificação/Validação não informado."}}) &&
           ConferirLogin(R);
}

void TRUVeNFSeProviderSiappa::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    if (!ConferirConsultaOuCancelamento(R, i.DataInicial, "X115",
                                        QStringLiteral("Data Inicial não informada."), i.NumeroIniNFSe,
                                        i.CodServ, i.CodVerificacao))
        return;
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio =
        pedidoDaNotaSiappa(R, *this, grSi::PedidoConsulta.tag, grSi::Consulta.tag, i.DataInicial,
                           i.NumeroIniNFSe, i.CodServ, i.CodVerificacao, true, GetDadosOpcExecucao());
}

// The query's notes are rows; the city's words about its test note are the stored note's state (and its
// RPS's), over what the note itself says.
void TRUVeNFSeProviderSiappa::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    respostaPropria::Ganchos g;
    g.guardada = [](TNFSeWebserviceResponse&, TNotaFiscal& nota, No n) {
        const bool cancelada = canceladaNoTeste(la::texto(n, campos::siappa::SaidaConsulta::msg_retorno));
        TNFSe& x = nota.NFSe();
        x.StatusRps = cancelada ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
        x.SituacaoNfse = cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    };
    LerRespostaPropria(R, csi::respostas::consultaNotas, g);
}

void TRUVeNFSeProviderSiappa::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (!ConferirConsultaOuCancelamento(R, c.DataEmissaoNFSe, "X122",
                                        QStringLiteral("Data Emissão da NFSe não informada."), c.NumeroNFSe,
                                        c.CodServ, c.CodVerificacao))
        return;
    R.ArquivoEnvio =
        pedidoDaNotaSiappa(R, *this, grSi::PedidoCancelamento.tag, grSi::Cancelamento.tag, c.DataEmissaoNFSe,
                           c.NumeroNFSe, c.CodServ, c.CodVerificacao, false, GetDadosOpcExecucao());
}

void TRUVeNFSeProviderSiappa::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (LerRespostaPropria(R, csi::respostas::cancela, confirmada()) && R.Erros().Count() == 0)
        R.RetCancelamento().DataHora = QDateTime::currentDateTime();
}

void TRUVeNFSeProviderSiappa::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    // A new request forgets the token it replaces.
    proprio::esquecerToken(R);
    R.ArquivoEnvio.clear();
    const QString execucao = GetDadosOpcExecucao();
    pedido::Ganchos g;
    g.valor("execucao", [&execucao](const pedido::Fonte&) { return execucao; });
    pedido::Moldura m = pedido::curta();
    m.prefixo = QLatin1String(grSi::Token.tag) + QStringLiteral("_in_");
    const pedido::Fonte f(R, *this);
    if (pedido::exigidos(csi::pedidos::token, f, g, R))
        R.ArquivoEnvio = pedido::escrever(csi::pedidos::token, f, g, m);
}

} // namespace providers

} // namespace talvex::nfse
