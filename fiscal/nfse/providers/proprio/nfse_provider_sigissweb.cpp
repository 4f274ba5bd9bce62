#include "fiscal/nfse/providers/proprio/nfse_provider_sigissweb.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_sigissweb.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace {

namespace csw = campos::sigissweb;
namespace retSw = campos::sigissweb::Retorno;

const QString kRaizSw = QStringLiteral("notafiscal");
const QString kDeclaracaoSw = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");

bool elementoSw(No n) {
    return n && n->NodeType() == TRUVeXmlNodeType::ntElement;
}

// The first element of that local name, the name compared without regard to case, in document order.
No descendenteSw(No n, const QString& nome) {
    if (!elementoSw(n))
        return nullptr;
    if (n->LocalName().compare(nome, Qt::CaseInsensitive) == 0)
        return n;
    for (int i = 0; i < n->Childrens().Count(); ++i)
        if (No d = descendenteSw(n->Childrens()[i], nome))
            return d;
    return nullptr;
}

QString semQuebrasSw(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString semDeclaracaoSw(QString s) {
    static const QRegularExpression declaracao(QStringLiteral(R"re(^\s*<\?xml[^>]*\?>)re"));
    return s.remove(declaracao);
}

constexpr int kBrasilSw = 1058;

QString exteriorSw(int pais) {
    return pais == kBrasilSw ? QStringLiteral("0") : QStringLiteral("1");
}

QString pessoaSw(const QString& documento) {
    return documento.size() == 14 ? QStringLiteral("J") : QStringLiteral("F");
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

const leiaute::Ganchos& TNFSeW_SigISSWeb::Ganchos() {
    static const leiaute::Ganchos g = [] {
        // What the RPS derives from the note and cannot give back (the taker's kind, the city of the IBS/CBS
        // party) is read as nothing; the taker's kind follows from its document after the tree.
        const auto nada = [](const Contexto&, const TRUVeXmlNode*, const Campo&, const Ref&) {};
        const auto escritor = [](const Contexto& c) -> const TNFSeW_SigISSWeb& {
            return static_cast<const TNFSeW_SigISSWeb&>(*c.escritor);
        };
        // The name or the state of the city of an IBGE code.
        const auto municipioDest = [escritor](const Contexto& c, const Ref& r, bool uf) {
            QString sigla, nome;
            escritor(c).BuscarUFNomeMunicipio(*static_cast<int*>(r.p), sigla, nome);
            return uf ? sigla : nome;
        };
        const leiaute::Ganchos::Escrita porTipo;
        leiaute::Ganchos h;
        namespace letras = csw::letras::codigos;
        h.tabelaExata<TnfseSituacaoTributaria>("issRetido", letras::issRetido)
            .tabela<TtpRetPisCofins>("naoRetido", letras::naoRetido)
            .tabela<TStatusNFSe>("cancelada", letras::cancelada)
            .tabela<TTipoPessoa>("pessoaPrestador", letras::pessoaPrestador)
            .tabela<TnfseSimNao>("regime", letras::regime)
            .conversao("valorNota", porTipo, [](const Contexto& c, No pai, const Campo& campo, const Ref& r) {
                TNFSeR_SigISSWeb& leitor = static_cast<TNFSeR_SigISSWeb&>(*c.leitor);
                r.decimal() = leitor.ValorDaNota(pai, campo, r.decimal());
            });
        h.condicao(
             "obra",
             [](const Contexto& c) { return !c.nota.ConstrucaoCivil.Endereco.Endereco.trimmed().isEmpty(); })
            .condicao("intermediario",
                      [](const Contexto& c) {
                          return !c.nota.Intermediario.Identificacao.CpfCnpj.trimmed().isEmpty();
                      })
            .condicao("operacao",
                      [](const Contexto& c) {
                          const TIBSCBSDPS& r = c.nota.IBSCBS;
                          return !r.dest.xNome.trimmed().isEmpty() ||
                                 !r.valores.trib.gIBSCBS.cClassTrib.trimmed().isEmpty();
                      })
            .condicao("destinatario",
                      [](const Contexto& c) { return !c.nota.IBSCBS.dest.xNome.trimmed().isEmpty(); })
            .par("pessoaDest", TTipoPessoa::tpPF, "F", TTipoPessoa::tpPJdoMunicipio, "J")
            .conversao(
                "pessoa", [](const Contexto&, const Ref& r) { return pessoaSw(r.texto().trimmed()); }, nada)
            .conversao(
                "exterior", [](const Contexto&, const Ref& r) { return exteriorSw(*static_cast<int*>(r.p)); },
                nada)
            .tentado<TIndicador>("indicador", IndicadorToStr, TryStrToIndicador)
            // The taker abroad is told by its NIF, written without its blanks.
            .conversao(
                "aparado", [](const Contexto&, const Ref& r) { return r.texto().trimmed(); }, nada)
            // An empty date is none; one that is no date refuses the reading.
            .conversao("dataNota", porTipo,
                       [](const Contexto& c, No pai, const Campo& campo, const Ref& r) {
                           r.data() = leiaute::dataBrasileiraLida(c, pai, campo, QDateTime());
                       })
            .conversao(
                "nomeMunicipio",
                [municipioDest](const Contexto& c, const Ref& r) { return municipioDest(c, r, false); }, nada)
            .conversao(
                "ufMunicipio",
                [municipioDest](const Contexto& c, const Ref& r) { return municipioDest(c, r, true); }, nada)
            // With retention the city takes the services less the deductions as the service's value.
            .escritoValor("servicoRetido", [](const Contexto& c) {
                const TValores& v = c.nota.Servico.Valores;
                return QVariant::fromValue(DecimalExato(v.ValorServicos - v.ValorDeducoes));
            });
        return h;
    }();
    return g;
}

bool TNFSeW_SigISSWeb::GerarXml() {
    lt::iniciarEscrita(*this);
    Opcoes().DecimalChar = QLatin1Char(',');
    Document().SetRoot(leiaute::escrever(*this, csw::leiautes::notafiscal, *NFSe, Ganchos()));
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

TtpXML TNFSeR_SigISSWeb::IdentificarXmlNFSe(const QString& AArquivo) {
    static const QRegularExpression numero(QStringLiteral(R"re(<([A-Za-z_][\w.-]*:)?numero_nf[\s/>])re"));
    return AArquivo.contains(numero) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
}

QString TNFSeR_SigISSWeb::NormatizarXml(const QString& XML) {
    return TNFSeRClass::NormatizarXml(semDeclaracaoSw(XML).trimmed());
}

bool TNFSeR_SigISSWeb::LerXml() {
    return LerPeloTipo(
        [this](No) { return tpXML; },
        [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
}

double TNFSeR_SigISSWeb::ValorDaNota(No N, const Campo& c, double atual) {
    const QString t = la::texto(N, c).trimmed();
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.')))
        return decimalLido(N, c, atual);
    if (t.isEmpty())
        return 0;
    if (onlyDigits(t) != t) {
        anotar(c.tagTexto(), QStringLiteral("'%1' não é um valor").arg(t));
        return atual;
    }
    // Digits alone: the last two are the cents.
    const QString d = t.rightJustified(3, QLatin1Char('0'));
    return (d.left(d.size() - 2) + QLatin1Char('.') + d.right(2)).toDouble();
}

// The RPS's reading, then what only the city's note tells.
bool TNFSeR_SigISSWeb::LerXmlNfse(No N) {
    if (!N)
        return true;
    LerXmlRps(N);
    TNFSe& x = *NFSe;
    LerItensDiscriminacao(x.Servico.Discriminacao);
    x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
    TValores& v = x.Servico.Valores;
    // The tax due outside the city, withheld or not, is an operation outside it.
    x.NaturezaOperacao = v.IssRetido == TnfseSituacaoTributaria::stRetidoForaMunicipio ||
                                 v.IssRetido == TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido
                             ? TnfseNaturezaOperacao::no2
                             : TnfseNaturezaOperacao::no1;
    v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : DecimalExato();
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
    x.ValoresNfse.ValorLiquidoNfse = v.ValorServicos;
    LerCampoLink();
    return true;
}

bool TNFSeR_SigISSWeb::LerXmlRps(No N) {
    if (N) {
        // The taker abroad only when the document says so (its flag's row); else by its document.
        TIdentificacao& t = NFSe->Tomador.IdentificacaoTomador;
        t.Tipo = TTipoPessoa::tpPF;
        leiaute::ler(*this, N, csw::leiautes::notafiscal, *NFSe, TNFSeW_SigISSWeb::Ganchos());
        if (t.Tipo != TTipoPessoa::tpPJforaPais)
            t.Tipo = t.CpfCnpj.trimmed().size() == 14 ? TTipoPessoa::tpPJdoMunicipio : TTipoPessoa::tpPF;
    }
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

void TRUVeNFSeXWebserviceSigISSWeb::IncluirCabecalhoHttp() {
    if (FpMetodo == TMetodo::tmGerarToken || !FPHttpClient)
        return;
    // The token holds its scheme as the city gave it.
    IncluirAutorizacaoToken(QString());
}

QString TRUVeNFSeXWebserviceSigISSWeb::MontarEnvelope(const QString& Message, const QString& SoapAction,
                                                      const QStringList& Namespaces,
                                                      const QString& SoapHeader) {
    const QString r = TRUVeNFSeXWebserviceRest::MontarEnvelope(Message, SoapAction, Namespaces, SoapHeader);
    // The RPS declares ISO-8859-1: its bytes are in that code page.
    if (FpMetodo == TMetodo::tmGerar)
        FPEnvioUtf8 = false;
    return r;
}

QString TRUVeNFSeXWebserviceSigISSWeb::TratarXmlRetornado(const QString& aXML) {
    if (aXML.contains(QLatin1Char('<')) && aXML.contains(QLatin1Char('>')))
        return TRUVeNFSeXWebserviceRest::TratarXmlRetornado(aXML);
    const QString texto = aXML.trimmed();
    if (texto.isEmpty())
        return QString();
    // The login's plain text is read by its answer's rows.
    if (FpMetodo == TMetodo::tmGerarToken)
        return texto;
    // A plain text is one message, written as a text node: whatever it holds stays text.
    TRUVeXmlDocument doc(retSw::a.tagTexto());
    TRUVeXmlNode* e = doc.Root()->AddChild(retSw::erros.tagTexto())->AddChild(retSw::erro.tagTexto());
    e->AddChild(retSw::codigo.tagTexto());
    e->AddChild(retSw::descricao.tagTexto())->SetContent(texto);
    e->AddChild(retSw::correcao.tagTexto());
    return QString::fromUtf8(doc.Root()->OuterXml());
}

QStringList TRUVeNFSeXWebserviceSigISSWeb::SegredosDerivados() const {
    QStringList r;
    if (FpMetodo != TMetodo::tmGerarToken || FPRetorno.isEmpty())
        return r;
    // The token being received, in a plain answer or inside markup: the whole text and each value after
    // the word, wherever it stands alone.
    if (const QString t = providers::TRUVeNFSeProviderSigISSWeb::TokenDoTexto(FPRetorno); !t.isEmpty())
        r << t;
    static const QRegularExpression valor(QStringLiteral(R"re(Bearer\s+([^\s<>"&]{8,}))re"));
    for (auto m = valor.globalMatch(FPRetorno); m.hasNext();)
        r << m.next().captured(1);
    return r;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProviderSigISSWeb::TokenDoTexto(const QString& ATexto) {
    return ATexto.contains(QLatin1String("Bearer")) ? TokenEmTexto(ATexto, true) : QString();
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderSigISSWeb::InstanciarClienteWebservice(TMetodo M) {
    QString url = URLDoMetodo(M);
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return std::make_unique<TRUVeNFSeXWebserviceSigISSWeb>(&Owner(), M, url + FpPath);
}

QString TRUVeNFSeProviderSigISSWeb::AjustarPrefixoRps(const QString& ARps) {
    static const QRegularExpression conteudo(
        QStringLiteral(R"re(<notafiscal(?:\s[^>]*)?>(.*)</notafiscal>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = conteudo.match(ARps);
    return m.hasMatch() ? m.captured(1) : QString();
}

// --- the login ---------------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    // A new login forgets the token it replaces.
    proprio::esquecerToken(R);
    if (pedido::falta(R, {{e.WSUser, "X119", "Emitente.WSUser não informado."}}))
        return;
    if (e.WSSenha.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X120"), QStringLiteral("Emitente.WSSenha não informada."));
        return;
    }
    // The city's login is the company's CNPJ or CPF, sent as its digits; a user name without any goes as
    // it was typed, never as an empty login.
    pedido::Ganchos g;
    g.conversao("login", [](const pedido::Fonte&, const QString& u) {
        return onlyDigits(u).isEmpty() ? u.trimmed() : onlyDigits(u);
    });
    R.ArquivoEnvio = pedido::escreverJson(csw::pedidos::login, pedido::Fonte(R, *this), g);
    FpPath = QStringLiteral("rest/login");
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    respostaPropria::Ganchos g;
    // A token the city puts inside its markup (a "descricao" holding it); a plain text is the rows'.
    g.raiz = [&R](No raiz) -> No {
        const No descricao = descendenteSw(raiz, retSw::descricao.tagTexto());
        const QString texto = descricao ? talvex::dfe::textoDe(descricao).trimmed() : QString();
        if (!texto.contains(QLatin1String("Bearer")))
            return raiz;
        R.Token = TokenDoTexto(texto);
        // A web page, or any text that is no token, never becomes a credential.
        if (R.Token.isEmpty())
            AdicionarErro(R, QStringLiteral("X999"),
                          QStringLiteral("A prefeitura não devolveu um token de acesso válido: %1")
                              .arg(texto.left(120)));
        return nullptr;
    };
    LerRespostaPropria(R, csw::respostas::token, g);
    proprio::concluirToken(R, "o usuário (WSUser) e a senha (WSSenha)");
}

// --- the emission ------------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!proprio::umRpsPorVez(R, "SigISSWeb") || !ConferirQuantidadeRps(R, notas.Count()))
        return;
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& nota = *notas[i];
        if (!proprio::rpsGerado(R, nota))
            return;
        const QString rps = semQuebrasSw(semDeclaracaoSw(nota.XmlRps).trimmed());
        nota.XmlRps = kDeclaracaoSw + rps;
        GravarArquivoRps(nota);
        mensagem += rps;
    }
    R.ArquivoEnvio = kDeclaracaoSw + mensagem;
    FpPath = QStringLiteral("rest/nfes");
}

// --- the query by RPS --------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (pedido::falta(R, {{R.NumeroRps, "X102", "Número do RPS/DPS não informado."},
                          {R.SerieRps, "X103", "Série do Rps não informada."}}))
        return;
    R.ArquivoEnvio.clear();
    FpPath = QStringLiteral("rest/nfes/pegaxml/") + SegmentoCaminho(R.NumeroRps.trimmed()) +
             QStringLiteral("/serierps/") + SegmentoCaminho(R.SerieRps.trimmed());
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // A cancelled note gives its day and motive to the query's cancellation.
    respostaPropria::Ganchos g;
    g.depois = [this](TNFSeWebserviceResponse& r, No raiz) {
        const respostaPropria::Resposta& c = csw::respostas::cancelada;
        LerValoresResposta(r, raiz, c.valores, c.nValores, nullptr);
    };
    LerRespostaPropria(R, csw::respostas::nota, g);
}

// --- the cancellation --------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& i = R.InfCancelamento();
    if (pedido::falta(R, {{i.NumeroNFSe, "X108", "Número da NFSe não informado."},
                          {i.SerieNFSe, "X112", "Série da NFSe não informada."},
                          {i.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    R.ArquivoEnvio.clear();
    FpPath = QStringLiteral("rest/nfes/cancela/") + SegmentoCaminho(i.NumeroNFSe.trimmed()) +
             QStringLiteral("/serie/") + SegmentoCaminho(i.SerieNFSe.trimmed()) + QStringLiteral("/motivo/") +
             SegmentoCaminho(i.MotCancelamento.trimmed());
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerRespostaPropria(R, csw::respostas::cancelamento);
}

} // namespace providers

} // namespace talvex::nfse
