#include "fiscal/nfse/providers/proprio/nfse_provider_issdsf.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_issdsf.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tom_ibge.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <utility>

namespace talvex::nfse {

namespace {

namespace cd = campos::issdsf;
namespace gdsf = campos::issdsf::grupo;

QString esquerda(const QString& s, int n, QChar c) {
    return s.rightJustified(n, c, true);
}
QString direita(const QString& s, int n, QChar c) {
    return s.leftJustified(n, c, true);
}
// "#0.00", its digits only.
QString digitosValor(double v) {
    return onlyDigits(QString::number(v, 'f', 2));
}

// Area code and number of a telephone: 11 digits give a 3-digit area code, 10 digits a 2-digit one, any
// other count none; the number is the last 8 digits.
QString dddDe(const QString& fone) {
    const QString d = onlyDigits(fone);
    if (d.size() == 11)
        return d.left(3);
    if (d.size() == 10)
        return d.left(2);
    return QString();
}
QString numeroFone(const QString& fone) {
    return onlyDigits(fone).right(8);
}

QString cnaeDoRps(const QString& cnae) {
    return direita(cnae, 9, QLatin1Char('0'));
}

// The sum of an amount over the elements of a list of the note.
template <class C, class I> DecimalExato soma(const C& lista, DecimalExato I::*valor) {
    DecimalExato t = 0;
    for (int i = 0; i < lista.Count(); ++i)
        t += (*lista[i]).*valor;
    return t;
}

// The note's emission, the RPS's when the note has none of its own (an RPS read from its file).
QDateTime emissao(const TNFSe& n) {
    return n.DataEmissao.isValid() ? n.DataEmissao : n.DataEmissaoRps;
}

} // namespace

namespace issdsf {

namespace {

// The eleven pieces, the fourth (the date), sixth (the situation), eighth (the amount) and tenth (the CNAE's
// digits) as the RPS or the note has them.
std::vector<PecaAssinatura> pecas(IRUVeNFSeXProvider& p, const TNFSe& n, PecaAssinatura data,
                                  PecaAssinatura situacao, DecimalExato servicos, const QString& cnae) {
    const TValores& v = n.Servico.Valores;
    const QChar z = QLatin1Char('0'), b = QLatin1Char(' ');
    return {
        {QStringLiteral("Prestador.IdentificacaoPrestador.InscricaoMunicipal"),
         esquerda(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal.trimmed(), 11, z)},
        {QStringLiteral("IdentificacaoRps.Serie"), direita(n.IdentificacaoRps.Serie, 5, b)},
        {QStringLiteral("IdentificacaoRps.Numero"), esquerda(n.IdentificacaoRps.Numero.trimmed(), 12, z)},
        data,
        {QStringLiteral("Servico.Tributacao"), direita(p.TributacaoToStr(n.Servico.Tributacao), 2, b)},
        situacao,
        {QStringLiteral("Valores.IssRetido"), IssRetidoSN(v.IssRetido)},
        {QStringLiteral("Valores.ValorServicos"), esquerda(digitosValor(servicos), 15, z)},
        {QStringLiteral("Valores.ValorDeducoes"), esquerda(digitosValor(v.ValorDeducoes), 15, z)},
        {QStringLiteral("Servico.CodigoCnae"), esquerda(onlyDigits(cnae), 10, z)},
        {QStringLiteral("Tomador.IdentificacaoTomador.CpfCnpj"),
         esquerda(onlyDigits(n.Tomador.IdentificacaoTomador.CpfCnpj), 14, z)},
    };
}

} // namespace

std::vector<PecaAssinatura> PecasAssinaturaRps(IRUVeNFSeXProvider& p, const TNFSe& n) {
    const TValores& v = n.Servico.Valores;
    return pecas(p, n,
                 {QStringLiteral("DataEmissaoRps"), n.DataEmissaoRps.toString(QStringLiteral("yyyyMMdd"))},
                 {QStringLiteral("StatusRps"), StatusRpsCN(n.StatusRps)}, v.ValorServicos - v.ValorDeducoes,
                 cnaeDoRps(n.Servico.CodigoCnae));
}

std::vector<PecaAssinatura> PecasAssinaturaNota(IRUVeNFSeXProvider& p, const TNFSe& n) {
    QString situacao;
    if (n.SituacaoNfse == TStatusNFSe::snNormal)
        situacao = QStringLiteral("N");
    else if (n.SituacaoNfse == TStatusNFSe::snCancelado)
        situacao = QStringLiteral("C");
    return pecas(p, n, {QStringLiteral("DataEmissao"), emissao(n).toString(QStringLiteral("yyyyMMdd"))},
                 {QStringLiteral("SituacaoNfse"), situacao}, n.Servico.Valores.ValorServicos,
                 onlyDigits(n.Servico.CodigoCnae).trimmed());
}

QString JuntarPecas(const std::vector<PecaAssinatura>& pecas) {
    QString t;
    for (const PecaAssinatura& p : pecas)
        t += p.texto;
    return t;
}

QByteArray BytesAssinatura(const std::vector<PecaAssinatura>& pecas, QString& erro) {
    QByteArray r;
    for (const PecaAssinatura& p : pecas) {
        const QByteArray b = EncodeWin1252(p.texto);
        if (DecodeWin1252(b) != p.texto) {
            erro = p.campo;
            return QByteArray();
        }
        r += b;
    }
    return r;
}

} // namespace issdsf

// --- the RPS -----------------------------------------------------------------------------------------------

// What the RPS layout leaves to code: the fingerprint, the city's codes and its TOM numbering, the
// telephones split, the RPS's situation and withholding read with an alert for an unknown code, and the two
// lists (their own layouts, shared with the city's note).
const leiaute::Ganchos& GanchosISSDSF::todos() {
    static const leiaute::Ganchos g = [] {
        using leiaute::Contexto;
        using leiaute::Ref;
        using No_ = const TRUVeXmlNode*;
        const auto leitor = [](const Contexto& c) -> TNFSeR_ISSDSF& {
            return *static_cast<TNFSeR_ISSDSF*>(c.leitor);
        };
        leiaute::Ganchos h;
        h.condicao("substitui", [](const Contexto& c) { return !c.nota.RpsSubstituido.Numero.isEmpty(); });
        h.condicao("versao101",
                   [](const Contexto& c) { return c.escritor->VersaoNFSe == TVersaoNFSe::ve101; });
        // A text written through the first function and read through the second (none: never read, what
        // the RPS carries for the city alone); an empty one read keeps what the note had where it says so.
        using Texto = leiaute::TextoConvertido;
        const auto textual = [&h](const char* nome, Texto escrito, Texto lido, bool mantido = false) {
            h.conversao(
                nome, [escrito](const Contexto& c, const Ref& r) { return escrito(c, r.texto()); },
                lido ? leiaute::textoLidoPor(lido, mantido)
                     : leiaute::Ganchos::Leitura([](const Contexto&, No_, const Campo&, const Ref&) {}));
        };
        const Texto igual = [](const Contexto&, const QString& t) { return t; };
        textual(
            "cnae", [](const Contexto&, const QString& s) { return cnaeDoRps(s); }, igual);
        // The free text without the city's line breaks.
        textual("textoMantido", igual, &leiaute::semQuebras, true);
        textual("maiusculo", igual, [](const Contexto&, const QString& t) { return t.toUpper(); });
        textual(
            "tom", [](const Contexto&, const QString& s) { return leiaute::tomDoIbge(s); },
            [](const Contexto&, const QString& t) { return TraduzirTOMParaIBGE(t); }, true);
        textual(
            "digitosEscritos", [](const Contexto&, const QString& s) { return onlyDigits(s); }, nullptr);
        textual(
            "ddd", [](const Contexto&, const QString& s) { return dddDe(s); }, igual);
        // The service's operation and taxation, read as codes are (an unknown one told, the member kept).
        h.codigos<TOperacao>("operacao", OperacaoToStr, StrToOperacao)
            .codigos<TTributacao>("tributacao", &IRUVeNFSeXProvider::TributacaoToStr,
                                  &IRUVeNFSeXProvider::StrToTributacao);
        // A code through the conversions given; one they do not know, the empty one included, is the
        // default (the city's "none").
        const auto codigo = [&h](const char* nome, auto escrito, auto lido, auto padrao) {
            using E = decltype(padrao);
            h.conversao(
                nome, [escrito](const Contexto& c, const Ref& r) { return escrito(c, r.como<E>()); },
                [lido, padrao](const Contexto& c, No_ pai, const Campo& campo, const Ref& r) {
                    bool ok = false;
                    const E v = lido(c, ok, la::texto(pai, campo));
                    r.como<E>() = ok ? v : padrao;
                });
        };
        codigo(
            "deducaoPor", [](const Contexto& c, TDeducaoPor v) { return c.provedor.DeducaoPorToStr(v); },
            [](const Contexto& c, bool& ok, const QString& t) { return c.provedor.StrToDeducaoPor(ok, t); },
            TDeducaoPor::dpNenhum);
        // A code of one of the file's tables.
        const auto tabela = [&codigo](const char* nome, const leiaute::TabelaCodigos& t, auto padrao) {
            using E = decltype(padrao);
            codigo(
                nome, [&t](const Contexto&, E v) { return t.texto(v); },
                [&t](const Contexto&, bool& ok, const QString& s) { return t.lido<E>(ok, s); }, padrao);
        };
        tabela("tipoDeducao", cd::codigos::tipoDeducao, TTipoDeducao::tdNenhum);
        tabela("tributavel", cd::codigos::tributavel, TnfseSimNao::snNao);
        // What the city's codes of a note say beyond its service's operation and taxation, read before.
        h.lido("codigosDaCidade", [](const Contexto& c, No_, const Campo&) {
            TNFSe& x = c.nota;
            const TTributacao t = x.Servico.Tributacao;
            x.DeducaoMateriais = x.Servico.Operacao == TOperacao::toComDeducaoMateriais ? TnfseSimNao::snSim
                                                                                        : TnfseSimNao::snNao;
            if (t == TTributacao::ttExigibilidadeSusp)
                x.NaturezaOperacao = TnfseNaturezaOperacao::no5;
            x.OptanteSimplesNacional =
                t == TTributacao::ttTributavelSN ? TnfseSimNao::snSim : TnfseSimNao::snNao;
            x.RegimeEspecialTributacao = t == TTributacao::ttMEI
                                             ? TnfseRegimeEspecialTributacao::retMicroempresarioIndividual
                                             : TnfseRegimeEspecialTributacao::retNenhum;
        });
        // A note's nature of operation from its operation: in the provider's city or outside it, exempt or
        // immune; any other keeps what the codes gave.
        h.lido("natureza", [](const Contexto& c, No_, const Campo&) {
            TNFSe& x = c.nota;
            switch (x.Servico.Operacao) {
            case TOperacao::toSemDeducao:
            case TOperacao::toComDeducaoMateriais:
                x.NaturezaOperacao = x.Servico.CodigoMunicipio == x.Prestador.Endereco.CodigoMunicipio
                                         ? TnfseNaturezaOperacao::no1
                                         : TnfseNaturezaOperacao::no2;
                break;
            case TOperacao::toImuneIsenta:
                if (x.Servico.Tributacao == TTributacao::ttIsentaISS)
                    x.NaturezaOperacao = TnfseNaturezaOperacao::no3;
                else if (x.Servico.Tributacao == TTributacao::ttImune)
                    x.NaturezaOperacao = TnfseNaturezaOperacao::no4;
                break;
            default:
                break;
            }
        });
        // The RPS's emission (its day) and the note's processing, the RPS's when the note has none; the
        // note's period, the RPS's day.
        h.lido("emissaoDaNota", [leitor](const Contexto& c, No_ pai, const Campo& campo) {
            TNFSe& x = c.nota;
            const QTimeZone zona = leitor(c).FusoDaCidade();
            const QDateTime rps = la::instante(pai, campo, zona);
            x.DataEmissaoRps = rps.isValid() ? QDateTime(rps.date(), QTime(0, 0), rps.timeZone()) : rps;
            x.DataEmissao = la::instante(pai, cd::Rps::DataProcessamento, zona);
            if (!x.DataEmissao.isValid())
                x.DataEmissao = x.DataEmissaoRps;
            x.Competencia = x.DataEmissaoRps;
        });
        // The ISS (and the ISS withheld) from the rate when the note lacks either.
        h.lido("issDaAliquota", [](const Contexto& c, No_, const Campo&) {
            TValores& v = c.nota.Servico.Valores;
            if ((v.ValorIssRetido == 0 || v.ValorIss == 0) && v.Aliquota > 0) {
                if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
                    v.ValorIssRetido = v.Aliquota / 100 * v.ValorServicos;
                v.ValorIss = v.Aliquota / 100 * v.ValorServicos;
            }
        });
        // The fingerprint's text holds only what the code page has: the provider refuses any other note
        // before it is written.
        h.escritoTexto("assinatura", [](const Contexto& c) {
            QString semUso;
            const QByteArray bytes =
                issdsf::BytesAssinatura(issdsf::PecasAssinaturaRps(c.provedor, c.nota), semUso);
            return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        });
        // The RPS's situation and how its ISS is collected, in any case; another text, the empty one
        // included, keeps the note's value and says so in the table's words.
        h.tabelaTolerante<TStatusRPS>("situacaoRps", cd::codigos::situacao, "o RPS");
        h.tabelaTolerante<TnfseSituacaoTributaria>("recolhimento", cd::codigos::recolhimento, "o ISS");
        // A telephone as its area code ("ddd", read as the telephone's start) and its number after it, read
        // back after the code.
        h.conversao(
            "telefone", [](const Contexto&, const Ref& r) { return numeroFone(r.texto()); },
            leiaute::conversoesComuns().conversaoDe("apendado")->ler);
        // The two lists (their own layouts, shared with the city's note): written when the note has
        // entries; read over the note's list when the document's holds entries, the note's total (ATotal)
        // then the sum of theirs (AParcela).
        const auto lista = [&h](const char* nome, const leiaute::Leiaute& l, const char* item, auto ALista,
                                DecimalExato TValores::*ATotal, auto AParcela) {
            h.grupo(
                nome,
                [&l, ALista](const Contexto& c, const QString&) -> std::unique_ptr<TRUVeXmlNode> {
                    return (c.nota.Servico.*ALista).Count() == 0
                               ? nullptr
                               : leiaute::escrever(*c.escritor, l, c.nota, todos());
                },
                [&l, item, ALista, ATotal, AParcela](const Contexto& c, No_ no) {
                    if (!no || no->Childrens().FindAllAnyNs(QLatin1String(item)).empty())
                        return;
                    leiaute::ler(*c.leitor, no, l, c.nota, todos());
                    c.nota.Servico.Valores.*ATotal = soma(c.nota.Servico.*ALista, AParcela);
                });
        };
        lista("deducoes", cd::leiautes::deducoes, gdsf::Deducao, &TDadosServico::Deducao,
              &TValores::ValorDeducoes, &TDeducaoCollectionItem::ValorDeduzir);
        lista("itens", cd::leiautes::itens, gdsf::Item, &TDadosServico::ItemServico, &TValores::ValorServicos,
              &TItemServicoCollectionItem::ValorTotal);
        return h;
    }();
    return g;
}

bool TNFSeW_ISSDSF::GerarXml() {
    leiaute::iniciarEscrita(*this);
    Opcoes().SuprimirDecimais = true;
    Opcoes().DecimalChar = QLatin1Char('.');
    // A line break of a text as the city writes it, so that it reads back as one.
    Opcoes().QuebraLinha = Provider().GetConfigGeral().QuebradeLinha;
    TNFSe& x = *NFSe;
    x.InfID.ID = QStringLiteral("Rps_") + x.IdentificacaoRps.Numero;
    Document().SetRoot(leiaute::escrever(*this, cd::leiautes::rps, x, GanchosISSDSF::todos()));
    const QString identificador = Provider().GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        Document().Root()->SetAttribute(identificador, x.InfID.ID);
    return true;
}

// --- reading -----------------------------------------------------------------------------------------------

TtpXML TNFSeR_ISSDSF::IdentificarXmlNFSe(const QString& Arquivo) {
    // A note has its number's element; the same word inside a text of an RPS is no element.
    static const QRegularExpression elemento(QStringLiteral("[<:]Numero(Nota|NFe)[\\s/>]"));
    return Arquivo.contains(elemento) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
}

bool TNFSeR_ISSDSF::LerXml() {
    // The kind IdentificarXmlNFSe told.
    return LerPeloTipo(
        [this](No) { return tpXML; },
        [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
}

bool TNFSeR_ISSDSF::LerXmlNfse(No no) {
    if (!no)
        return false;
    TNFSe& x = *NFSe;
    const leiaute::Ganchos& g = GanchosISSDSF::todos();
    leiaute::ler(*this, no, cd::leiautes::nota, x, g);
    leiaute::ler(*this, no, cd::leiautes::prestadorNota, x, g);
    x.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    if (x.InfID.ID.isEmpty())
        x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero);
    leiaute::ler(*this, no, cd::leiautes::tomadorNota, x, g);
    leiaute::ler(*this, no, cd::leiautes::servicoNota, x, g);
    leiaute::ler(*this, no, cd::leiautes::totaisNota, x, g);
    return true;
}

bool TNFSeR_ISSDSF::LerXmlRps(No no) {
    if (!no)
        return false;
    NFSe->IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    leiaute::ler(*this, no, cd::leiautes::rps, *NFSe, GanchosISSDSF::todos());
    return true;
}

namespace providers {

namespace {

const QString kXsi = QStringLiteral(TALVEX_XMLNS_XSI);
// The city's batch messages and where their schemas are published.
const char* const kNameSpaceLote = TALVEX_XMLNS_DSF_LOTE;
const char* const kLocalSchemas = TALVEX_SCHEMALOCATION_DSF;

// Accents to their base letters, every other character outside printable ASCII (line feed, carriage
// return and backspace kept) a blank.
QString semAcentos(const QString& s) {
    QString t = RetirarAcentosTexto(s.trimmed());
    for (QChar& c : t) {
        const ushort u = c.unicode();
        if ((u < 0x20 || u > 0x7e) && u != '\n' && u != '\r' && u != '\b')
            c = QLatin1Char(' ');
    }
    return t;
}

// Two decimals with "."; a whole total without them.
QString total(double v) {
    QString t = QString::number(v, 'f', 2);
    if (t.endsWith(QLatin1String(".00")))
        t.chop(3);
    return t;
}

const QString kVersaoISSDSF = QStringLiteral("1");

// A note's summary as the answer's values: its number, code and RPS.
void resumoNaResposta(TNFSeWebserviceResponse& R, const TNFSeResumoCollectionItem& s) {
    R.NumeroNota = s.NumeroNota;
    R.CodigoVerificacao = s.CodigoVerificacao;
    R.NumeroRps = s.NumeroRps;
    R.SerieRps = s.SerieRps;
}

} // namespace

pedido::Moldura TRUVeNFSeProviderISSDSF::MolduraMensagem(const char* raiz, const QString& schema) const {
    const QString lote = QString::fromLatin1(kNameSpaceLote);
    const QString prefixo = ConfigMsgDados.Prefixo;
    pedido::Moldura m;
    m.nomeRaiz = prefixo.isEmpty() ? QLatin1String(raiz) : prefixo + QLatin1Char(':') + QLatin1String(raiz);
    m.raiz = {{prefixo.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefixo, lote}};
    if (ConfigMsgDados.XmlRps.xmlns != lote)
        m.raiz.push_back({QStringLiteral("xmlns:") + ConfigMsgDados.PrefixoTS, ConfigMsgDados.XmlRps.xmlns});
    m.raiz.push_back({QStringLiteral("xmlns:xsi"), kXsi});
    m.raiz.push_back({QStringLiteral("xsi:schemaLocation"),
                      lote + QLatin1Char(' ') + QString::fromLatin1(kLocalSchemas) + schema});
    // An empty element short, as the city's writer writes it.
    m.vazioCurto = true;
    return m;
}

QString TRUVeNFSeProviderISSDSF::CodigoCidade(TNFSeWebserviceResponse& R) {
    const int codigo = Owner().Configuracoes().Geral().CodigoMunicipio();
    const QString tom = TraduzirIBGEParaTOM(codigo);
    if (tom.isEmpty())
        AdicionarErro(R, QStringLiteral("X220"),
                      QStringLiteral("O município configurado (%1) não tem código TOM; confira o código IBGE "
                                     "do município nas configurações.")
                          .arg(codigo));
    return tom;
}

std::vector<issdsf::PecaAssinatura> TRUVeNFSeProviderISSDSF::PecasDaNota(const TNFSe& n) {
    return issdsf::PecasAssinaturaNota(*this, n);
}

bool TRUVeNFSeProviderISSDSF::TransacaoDoLote() {
    return Owner().NotasFiscais()[0]->NFSe().Transacao == TnfseSimNao::snSim;
}

void TRUVeNFSeProviderISSDSF::CalcularAssinatura(TNFSe& n) {
    QString campo;
    const QByteArray bytes = issdsf::BytesAssinatura(PecasDaNota(n), campo);
    n.Assinatura = QString::fromLatin1(
        Owner().SSL().CalcHash(bytes, TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64, true));
}

template <class R>
void TRUVeNFSeProviderISSDSF::EscreverPedido(R& Response, const pedido::Pedido& APedido, const char* ARaiz,
                                             const QString& ASchema, pedido::Ganchos AGanchos) {
    const QString cidade = CodigoCidade(Response);
    if (cidade.isEmpty())
        return;
    AGanchos.valor("cidade", [cidade](const pedido::Fonte&) { return cidade; })
        .valor("versao", [](const pedido::Fonte&) { return kVersaoISSDSF; });
    Response.ArquivoEnvio =
        pedido::escrever(APedido, pedido::Fonte(Response, *this), AGanchos, MolduraMensagem(ARaiz, ASchema));
}

bool TRUVeNFSeProviderISSDSF::Oferecido(TNFSeWebserviceResponse& R, bool oferecido, const QString& servico) {
    if (!oferecido)
        AdicionarErro(
            R, QStringLiteral("X001"),
            QStringLiteral("Serviço %1 não implementado para este provedor: a prefeitura não o oferece "
                           "por este sistema. Nada foi enviado.")
                .arg(servico));
    return oferecido;
}

void TRUVeNFSeProviderISSDSF::PrepararEmite(TNFSeEmiteResponse& R) {
    if (R.ModoEnvio == TmodoEnvio::meUnitario) {
        AdicionarErro(
            R, QStringLiteral("X001"),
            QStringLiteral("O ISSDSF não recebe um RPS por vez (modo de envio meUnitario): envie os RPS "
                           "em lote (meLoteSincrono ou meLoteAssincrono) ou em teste (meTeste)."));
        return;
    }
    const TRUVeNFSeXServicosDispobilizados& s = ConfigGeral.ServicosDisponibilizados();
    if ((R.ModoEnvio == TmodoEnvio::meLoteSincrono &&
         !Oferecido(R, s.EnviarLoteSincrono, QStringLiteral("Enviar Lote Síncrono"))) ||
        (R.ModoEnvio == TmodoEnvio::meTeste && !Oferecido(R, s.TestarEnvio, QStringLiteral("Testar Envio"))))
        return;
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    if (CodigoCidade(R).isEmpty())
        return;
    // Every note checked before anything is written: a city the TOM table lacks, or a fingerprint field
    // with a character the code page lacks, would reach the city as a wrong code or a wrong fingerprint.
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& n = notas[i]->NFSe();
        const QString rps = QStringLiteral("RPS ") + n.IdentificacaoRps.Numero;
        const auto conferirTom = [&](const char* campo, const char* elemento, const QString& ibge) {
            if (!ibge.trimmed().isEmpty() && leiaute::tomDoIbge(ibge).isEmpty())
                AdicionarErro(R, QStringLiteral("X221"),
                              QStringLiteral("%1: o código de município '%2' de %3 (%4) não tem código TOM; "
                                             "informe o código IBGE do município.")
                                  .arg(rps, ibge, QString::fromLatin1(campo), QString::fromLatin1(elemento)));
        };
        conferirTom("Tomador.Endereco.CodigoMunicipio", "CidadeTomador", n.Tomador.Endereco.CodigoMunicipio);
        conferirTom("Servico.CodigoMunicipio", "MunicipioPrestacao", n.Servico.CodigoMunicipio);
        for (const auto& pecas : {issdsf::PecasAssinaturaRps(*this, n), PecasDaNota(n)}) {
            QString campo;
            if (issdsf::BytesAssinatura(pecas, campo).isEmpty() && !campo.isEmpty()) {
                AdicionarErro(
                    R, QStringLiteral("X222"),
                    QStringLiteral("%1: %2 tem um caractere fora da página de código Windows-1252, que "
                                   "a assinatura do RPS não aceita; corrija esse campo.")
                        .arg(rps, campo));
                break;
            }
        }
    }
    if (R.Erros().Count() > 0)
        return;

    const bool assinar = ConfigAssinar.Rps || ConfigAssinar.RpsGerarNFSe;
    const auto semQuebras = [this](const QString& x) { return TrocarQuebradeLinha(x, QString()); };
    QStringList rpss;
    QDate inicio, fim;
    double servicos = 0, deducoes = 0;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& nota = *notas[i];
        TNFSe& n = nota.NFSe();
        CalcularAssinatura(n);
        rpss << RpsDaMensagem(nota, assinar, QString(), semQuebras);
        const QDate d = emissao(n).date();
        if (i == 0 || d < inicio)
            inicio = d;
        if (i == 0 || d > fim)
            fim = d;
        const TItemServicoCollection& itens = n.Servico.ItemServico;
        // A note without items counts with its own totals.
        if (itens.Count() == 0) {
            servicos += n.Servico.Valores.ValorServicos;
            deducoes += n.Servico.Valores.ValorDeducoes;
        }
        for (int k = 0; k < itens.Count(); ++k) {
            servicos += itens[k]->ValorTotal;
            deducoes += itens[k]->ValorDeducoes;
        }
    }
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    const auto texto = [](QString t) { return [t](const pedido::Fonte&) { return t; }; };
    pedido::Ganchos g;
    // The issuer's name in the settings, else the first note's provider's.
    g.valor("remetente",
            texto(semAcentos(e.RazSocial.trimmed().isEmpty() ? notas[0]->NFSe().Prestador.RazaoSocial
                                                             : e.RazSocial)))
        .valor("transacao", texto(TransacaoDoLote() ? QStringLiteral("true") : QStringLiteral("false")))
        .valor("inicio", texto(inicio.toString(Qt::ISODate)))
        .valor("fim", texto(fim.toString(Qt::ISODate)))
        .valor("servicos", texto(total(servicos)))
        .valor("deducoes", texto(total(deducoes)))
        .valor("lote", [&](const pedido::Fonte&) {
            TRUVeXmlDocument lote(QString::fromLatin1(gdsf::Lote));
            if (!ConfigGeral.Identificador.isEmpty())
                lote.Root()->SetAttribute(ConfigGeral.Identificador, QStringLiteral("Lote_") + R.NumeroLote);
            for (const QString& rps : rpss)
                lote.Root()->ImportXml(semQuebras(rps).toUtf8());
            lote.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
            return QString::fromUtf8(lote.Xml()).trimmed();
        });
    EscreverPedido(R, cd::pedidos::lote, gdsf::ReqEnvioLoteRPS, ConfigSchemas.Recepcionar, g);
}

namespace {

// The answer element: the root when it has that name, else the root's child of that name.
No elementoResposta(No raiz, const char* nome) {
    if (!raiz)
        return nullptr;
    const QString n = QString::fromLatin1(nome);
    return raiz->LocalName() == n ? raiz : raiz->Childrens().FindAnyNs(n);
}

} // namespace

respostaPropria::Ganchos TRUVeNFSeProviderISSDSF::GanchosResposta(const char* AElemento) {
    respostaPropria::Ganchos g;
    g.raiz = [AElemento](No raiz) -> No { return elementoResposta(raiz, AElemento); };
    // The messages under the answer and under its header, those holding only text entries or not.
    g.mensagens = [this](TNFSeWebserviceResponse& R, No no) {
        respostaPropria::lerMensagens(
            R, no, FErroSoTexto ? cd::respostas::mensagens : cd::respostas::mensagensComCodigo);
    };
    return g;
}

void TRUVeNFSeProviderISSDSF::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    respostaPropria::Ganchos g = GanchosResposta(gdsf::RetornoEnvioLoteRPS);
    // The first key's values are the answer's.
    bool primeira = true;
    g.nota = [&primeira](TNFSeWebserviceResponse& R, TNFSeResumoCollectionItem& s, No) {
        if (std::exchange(primeira, false))
            resumoNaResposta(R, s);
    };
    // An answer without its element (an empty return) says nothing of the batch.
    if (!LerRespostaPropria(R, cd::respostas::envio, g) && R.Erros().Count() == 0)
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
}

void TRUVeNFSeProviderISSDSF::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (pedido::falta(R, {{R.NumeroLote, "X111", "Número do Lote não informado."}}))
        return;
    pedido::Ganchos g;
    // The city's number of the batch, which its send answer gave.
    g.valor("lote",
            [&R](const pedido::Fonte&) { return R.Protocolo.isEmpty() ? R.NumeroLote : R.Protocolo; });
    EscreverPedido(R, cd::pedidos::consultaLote, gdsf::ReqConsultaLote, ConfigSchemas.ConsultarLote, g);
}

void TRUVeNFSeProviderISSDSF::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    respostaPropria::Ganchos g = GanchosResposta(gdsf::RetornoConsultaLote);
    g.nota = [](TNFSeWebserviceResponse& R, TNFSeResumoCollectionItem& s, No) { resumoNaResposta(R, s); };
    if (!LerRespostaPropria(R, cd::respostas::consultaLote, g) && R.Erros().Count() == 0)
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
}

void TRUVeNFSeProviderISSDSF::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (Oferecido(R, ConfigGeral.ServicosDisponibilizados().ConsultarRps,
                  QStringLiteral("Consultar NFSe por Rps")) &&
        ConferirRpsDaConsulta(R))
        EscreverPedido(R, cd::pedidos::consultaRps, gdsf::ReqConsultaNFSeRPS, ConfigSchemas.ConsultarNFSeRps);
}

void TRUVeNFSeProviderISSDSF::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerRespostaPropria(R, cd::respostas::notasRps, GanchosResposta(gdsf::RetornoConsultaNFSeRPS));
}

void TRUVeNFSeProviderISSDSF::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& R) {
    if (!Oferecido(R, ConfigGeral.ServicosDisponibilizados().ConsultarSeqRps,
                   QStringLiteral("Consultar Sequência de Rps")))
        return;
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    if (!pedido::falta(R, {{e.InscMun, "X129", "Emitente.InscMun não informada."},
                           {e.CNPJ, "X130", "Emitente.CNPJ não informado."}}))
        EscreverPedido(R, cd::pedidos::sequenciaRps, gdsf::ConsultaSeqRps, ConfigSchemas.ConsultarSeqRps);
}

void TRUVeNFSeProviderISSDSF::TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse& R) {
    LerRespostaPropria(R, cd::respostas::sequenciaRps, GanchosResposta(gdsf::RetornoConsultaSeqRps));
}

void TRUVeNFSeProviderISSDSF::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    // The period's days (a date not given, none: its error).
    if (!pedido::exigidos(cd::pedidos::consultaNotas, pedido::Fonte(R, *this), {}, R))
        return;
    R.Metodo = TMetodo::tmConsultarNFSe;
    EscreverPedido(R, cd::pedidos::consultaNotas, gdsf::ReqConsultaNotas, ConfigSchemas.ConsultarNFSe);
}

void TRUVeNFSeProviderISSDSF::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    LerRespostaPropria(R, cd::respostas::notasPeriodo, GanchosResposta(gdsf::RetornoConsultaNotas));
}

void TRUVeNFSeProviderISSDSF::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& inf = R.InfCancelamento();
    if (!pedido::falta(R, {{inf.NumeroNFSe, "X108", "Número da NFSe não informado."},
                           {inf.CodVerificacao, "X117", "Código de Verificação/Validação não informado."},
                           {inf.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        EscreverPedido(R, cd::pedidos::cancelamento, gdsf::ReqCancelamentoNFSe, ConfigSchemas.CancelarNFSe);
}

void TRUVeNFSeProviderISSDSF::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (!LerRespostaPropria(R, cd::respostas::notasCanceladas,
                            GanchosResposta(gdsf::RetornoCancelamentoNFSe)))
        R.Sucesso = false;
}

} // namespace providers

} // namespace talvex::nfse
