#include "fiscal/nfse/providers/proprio/nfse_provider_conam.h"

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_conam.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>
#include <utility>

namespace talvex::nfse {

namespace {

namespace cc = campos::conam;
namespace cg = campos::conam::grupo;

// A date dd/mm/yyyy, the city's blank mask "/  /" none.
QDateTime dataConamLida(const leiaute::Contexto& c, No pai, const Campo& k) {
    return leiaute::dataComMascaraLida(c, pai, k, "/  /");
}

const QString kConsumidor = QStringLiteral("CONSUMIDOR");
const QString kExterior = QStringLiteral("EXTERIOR");

// A city's name as the service takes it: no "'", upper case.
QString cidadeConam(const QString& nome) {
    return QString(nome).replace(QLatin1Char('\''), QLatin1Char(' ')).toUpper();
}

// An amount as the batch writes it: two places, the given separator, no zero before it below 1 (",50").
QString valorConam(double v, QChar separador) {
    QString s = QString::number(v, 'f', 2);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s.replace(QLatin1Char('.'), separador);
}

QString dataConam(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Items as the notes' list holds them.
QString emReg20(const QByteArray& itens) {
    TRUVeXmlDocument doc(QString::fromLatin1(cg::Reg20));
    doc.Root()->ImportXml(itens);
    return QString::fromUtf8(doc.Root()->OuterXml());
}

QString simNaoConam(bool sim) {
    return sim ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

// The request written from its tree, as the city's writer writes it (an empty element short), once the
// values it requires (the login's too) are given.
template <class R>
void escreverConam(const pedido::Pedido& APedido, R& AResposta, TRUVeNFSeXProvider& AProvedor,
                   const pedido::Ganchos& AGanchos = {}) {
    const pedido::Fonte f(AResposta, AProvedor);
    if (pedido::exigidos(APedido, f, AGanchos, AResposta))
        AResposta.ArquivoEnvio = pedido::escrever(APedido, f, AGanchos, pedido::curta());
}

// The recipient's document without its marks.
QString documentoDestConam(const TNFSe& x) {
    QString doc = x.IBSCBS.dest.CNPJCPF.trimmed();
    return doc.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
}

// The recipient's kind: "E" one abroad (its NIF), "F" a CPF, "J" a CNPJ; none without a document.
QString tipoPessoaConam(const TNFSe& x) {
    const QString doc = documentoDestConam(x);
    if (!x.IBSCBS.dest.NIF.isEmpty())
        return QStringLiteral("E");
    return doc.isEmpty() ? QString() : doc.size() <= 11 ? QStringLiteral("F") : QStringLiteral("J");
}

// The federal taxes of Reg30, each one's rate and value: the writer sums the values of those with a rate for
// the batch.
const std::pair<DecimalExato TValores::*, DecimalExato TValores::*> kTributosConam[] = {
    {&TValores::AliquotaPis, &TValores::ValorPis},   {&TValores::AliquotaCofins, &TValores::ValorCofins},
    {&TValores::AliquotaCsll, &TValores::ValorCsll}, {&TValores::AliquotaInss, &TValores::ValorInss},
    {&TValores::AliquotaIr, &TValores::ValorIr},
};

// Whether the federal taxes are withheld: "SIM" or "NAO" (any other text told, never read as either).
void retidoFederalLido(const leiaute::Contexto& c, No pai, const Campo& k, TtpRetPisCofins& v) {
    leiaute::codigoDaNota(c, pai, k, v, [](bool& ok, const QString& t) {
        const bool sim = t.trimmed() == QLatin1String("SIM");
        ok = sim || t.trimmed() == QLatin1String("NAO");
        return sim ? TtpRetPisCofins::trpcRetido : TtpRetPisCofins::trpcNaoRetido;
    });
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_Conam::GerarXml() {
    leiaute::iniciarEscrita(*this);
    Opcoes().DecimalChar = QLatin1Char(',');
    TNFSe& x = *NFSe;
    // The groups' trees give the items they write, for the batch's totals.
    x.QtdReg30 = x.QtdReg40 = x.QtdReg50 = 0;
    Document().SetRoot(leiaute::escrever(*this, cc::leiautes::Rps, x, TNFSeR_Conam::Ganchos()));
    x.ValReg30 = 0;
    for (const auto& [aliquota, valor] : kTributosConam)
        if (x.Servico.Valores.*aliquota > 0)
            x.ValReg30 += x.Servico.Valores.*valor;
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Conam::LerXml() {
    // The kind by the document's elements, never by the words of its texts: the city's notes come in
    // "Reg20" (or "CompNfse"), or as an item with the note's number; the writer's RPS is its item alone.
    const auto tipo = [](No raiz) {
        const QString nome = raiz->LocalName();
        const bool item = nome == QLatin1String(cg::Reg20Item);
        const bool nfse = nome == QLatin1String(cg::Reg20) || la::filho(raiz, cg::CompNfse) ||
                          la::filho(raiz, cg::Reg20Item) || (item && la::filho(raiz, cc::Nfse::NumNf.tag));
        if (!nfse && !item)
            throw ERUVeNFSeException(QStringLiteral(
                "O documento não é um RPS nem uma NFS-e da Conam (Reg20Item não encontrado)."));
        return nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    return LerPeloTipo(
        tipo, [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
}

bool TNFSeR_Conam::LerIni() {
    return LerIniAbrasf(ini::abrasf::V1);
}

bool TNFSeR_Conam::LerXmlNfse(No raiz) {
    TNFSe& x = *NFSe;
    x.SituacaoNfse = TStatusNFSe::snNormal;
    No item = raiz->LocalName() == QLatin1String(cg::Reg20Item) ? raiz : la::filho(raiz, cg::Reg20Item);
    if (!item)
        item = la::filho(raiz, cg::CompNfse);
    if (!item)
        return true;
    leiaute::ler(*this, item, cc::leiautes::Nfse, x, Ganchos());
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    LerItensDiscriminacao(x.Servico.Discriminacao);
    x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
    TValoresNfse& vn = x.ValoresNfse;
    TValores& v = x.Servico.Valores;
    const DecimalExato retido = v.ValorIssRetido;
    // The note's value is its services' value; what the taker withheld comes off the net value only.
    vn.ValorLiquidoNfse = retido > 0 ? DecimalExato(v.ValorServicos - retido) : v.ValorServicos;
    v.BaseCalculo = vn.BaseCalculo;
    v.Aliquota = vn.Aliquota;
    v.IssRetido = retido > 0 ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
    v.ValorIss = retido > 0 ? DecimalExato() : vn.ValorIss;
    v.ValorLiquidoNfse = vn.ValorLiquidoNfse;
    LerCampoLink();
    return true;
}

bool TNFSeR_Conam::LerXmlRps(No item) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, item, cc::leiautes::Rps, x, Ganchos());
    LerItensDiscriminacao(x.Servico.Discriminacao);
    return true;
}

namespace {

// The taker's document as written: "CONSUMIDOR" and "EXTERIOR" as they are, any other its digits.
QString documentoConam(const TNFSe& x) {
    const QString doc = x.Tomador.IdentificacaoTomador.CpfCnpj.trimmed();
    return doc == kConsumidor || doc == kExterior ? doc : onlyDigits(doc);
}

} // namespace

// What the RPS's tree leaves to the provider: the codes, the dates and the line breaks as the city takes
// them, the taker's fields of the consumer and abroad forms and the groups of their own.
const leiaute::Ganchos& TNFSeR_Conam::Ganchos() {
    using leiaute::Contexto;
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        // A taker's field: the consumer's and the abroad form's value, else the note's; read as it stands.
        const auto tomador = [&g](const char* nome, QString (*consumidor)(const TNFSe&),
                                  QString (*exterior)(const TNFSe&), QString (*outro)(const TNFSe&)) {
            g.conversao(nome,
                        leiaute::Ganchos::Escrita(
                            [consumidor, exterior, outro](const Contexto& c, const leiaute::Ref&) {
                                const QString doc = documentoConam(c.nota);
                                return doc == kConsumidor ? consumidor(c.nota)
                                       : doc == kExterior ? exterior(c.nota)
                                                          : outro(c.nota);
                            }),
                        leiaute::Ganchos::Leitura());
        };
        const auto nada = [](const TNFSe&) { return QString(); };
        // "RPS" an RPS, "RPC" any other kind.
        g.par("tipoConam", TTipoRPS::trRPS, "RPS", TTipoRPS::trNone, "RPC");
        // A date as the city writes it, written by its type; the RPS's emission is its competence too.
        g.conversao("emissao", leiaute::Ganchos::Escrita(),
                    [](const Contexto& c, No pai, const Campo& k, const leiaute::Ref& r) {
                        r.data() = c.nota.Competencia = dataConamLida(c, pai, k);
                    });
        // The note's issue, its competence too; a date it does not give keeps them.
        g.conversao("emissaoDaNota", leiaute::Ganchos::Escrita(),
                    [](const Contexto& c, No pai, const Campo& k, const leiaute::Ref& r) {
                        if (const QDateTime d = dataConamLida(c, pai, k); d.isValid())
                            r.data() = c.nota.Competencia = d;
                    });
        g.conversao("data", leiaute::Ganchos::Escrita(),
                    [](const Contexto& c, No pai, const Campo& k, const leiaute::Ref& r) {
                        r.data() = dataConamLida(c, pai, k);
                    });
        // "SIM" withheld, "NAO" not; read, an empty element keeps the note's value and any other text is
        // told, never taken for "NAO".
        g.conversao("retido", leiaute::Ganchos::Escrita([](const Contexto&, const leiaute::Ref& r) {
                        const TnfseSituacaoTributaria v = r.como<TnfseSituacaoTributaria>();
                        return simNaoConam(v != TnfseSituacaoTributaria::stNormal &&
                                           v != TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido);
                    }),
                    [](const Contexto& c, No pai, const Campo& k, const leiaute::Ref& r) {
                        leiaute::codigoDaNota(c, pai, k, r.como<TnfseSituacaoTributaria>(),
                                              [](bool& ok, const QString& t) {
                                                  const bool sim = t == QLatin1String("SIM");
                                                  ok = sim || t == QLatin1String("NAO");
                                                  return sim ? TnfseSituacaoTributaria::stRetencao
                                                             : TnfseSituacaoTributaria::stNormal;
                                              });
                    });
        // The text's own line breaks and the settings' mark for one both go as the city's mark.
        g.conversao(
            "quebras",
            [](const Contexto& c, const leiaute::Ref& r) {
                const QString quebra = c.provedor.GetConfigGeral().QuebradeLinha;
                QString t = r.texto();
                t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                return t.replace(QLatin1Char('\n'), quebra).replace(c.escritor->Opcoes().QuebraLinha, quebra);
            },
            leiaute::conversoesComuns().conversaoDe("semQuebras")->ler);
        tomador(
            "documentoTomador", [](const TNFSe&) { return kConsumidor; },
            [](const TNFSe&) { return kExterior; }, documentoConam);
        tomador(
            "municipioTomador", [](const TNFSe& x) { return cidadeConam(x.Prestador.Endereco.xMunicipio); },
            [](const TNFSe&) { return kExterior; },
            [](const TNFSe& x) { return cidadeConam(x.Tomador.Endereco.xMunicipio); });
        tomador(
            "ufTomador", [](const TNFSe& x) { return x.Prestador.Endereco.UF; },
            [](const TNFSe&) { return QStringLiteral("EX"); },
            [](const TNFSe& x) { return x.Tomador.Endereco.UF; });
        tomador("cepTomador", nada, nada, [](const TNFSe& x) { return onlyDigits(x.Tomador.Endereco.CEP); });
        const auto telefone = [](const TNFSe& x) { return onlyDigits(x.Tomador.Contato.Telefone).right(8); };
        tomador("telefoneTomador", nada, telefone, telefone);
        tomador("inscricaoTomador", nada, nada,
                [](const TNFSe& x) { return x.Tomador.IdentificacaoTomador.InscricaoMunicipal; });
        g.presenca("localDaPrestacao", TLogradouroLocalPrestacaoServico::llpPrestador,
                   TLogradouroLocalPrestacaoServico::llpTomador);
        g.tabela<TStatusNFSe>("situacao", cc::nota::codigos::situacao);
        g.condicao("localProprio", [](const Contexto& c) {
            return c.nota.LogradouLocalPrestacaoServico != TLogradouroLocalPrestacaoServico::llpTomador;
        });
        // The federal taxes, the additional fields and the addresses: written by their own trees (the items
        // written counted in the note), left out without an item, and read by them (their items by acronym or
        // kind, in any order), the taxes with the federal withholdings they make.
        const auto escritoPorArvore = [&g](const char* nome, const leiaute::Leiaute& l, int TNFSe::*itens,
                                           leiaute::Ganchos::GrupoLido ler) {
            g.grupo(
                nome,
                [&l, itens](const Contexto& c, const QString&) -> std::unique_ptr<TRUVeXmlNode> {
                    auto no = leiaute::escrever(*c.escritor, l, c.nota, TNFSeR_Conam::Ganchos());
                    c.nota.*itens = int(no->Childrens().Count());
                    return no->Childrens().Count() == 0 ? nullptr : std::move(no);
                },
                std::move(ler));
        };
        escritoPorArvore("reg30", cc::leiautes::Reg30, &TNFSe::QtdReg30, [](const Contexto& c, No no) {
            if (!no)
                return;
            leiaute::ler(*c.leitor, no, cc::leiautes::Reg30, c.nota, TNFSeR_Conam::Ganchos());
            leiaute::totaisDerivados(c.nota.Servico.Valores);
        });
        escritoPorArvore("reg40", cc::leiautes::Reg40, &TNFSe::QtdReg40, [](const Contexto& c, No no) {
            if (no)
                leiaute::ler(*c.leitor, no, cc::leiautes::Reg40, c.nota, TNFSeR_Conam::Ganchos());
        });
        escritoPorArvore("reg50", cc::leiautes::Reg50, &TNFSe::QtdReg50, [](const Contexto& c, No no) {
            if (no)
                leiaute::ler(*c.leitor, no, cc::leiautes::Reg50, c.nota, TNFSeR_Conam::Ganchos());
        });
        g.codigosDaNota<TCST>("cstFederal", CSTToStr, StrToCST)
            .conversao(
                "retidoFederal",
                [](const Contexto&, const leiaute::Ref& r) {
                    const TtpRetPisCofins v = r.como<TtpRetPisCofins>();
                    return simNaoConam(v != TtpRetPisCofins::trpcNaoRetido &&
                                       v != TtpRetPisCofins::trpiscofinscsllNaoRetido);
                },
                [](const Contexto& c, No pai, const Campo& k, const leiaute::Ref& r) {
                    retidoFederalLido(c, pai, k, r.como<TtpRetPisCofins>());
                });
        const auto se = [&g](const char* nome, bool (*f)(const TNFSe&)) {
            g.condicao(nome, [f](const Contexto& c) { return f(c.nota); });
        };
        se("dadosAdicionais", [](const TNFSe& x) { return !x.Servico.InfAdicional.isEmpty(); });
        se("cnae", [](const TNFSe& x) { return !x.Servico.CodigoCnae.isEmpty(); });
        se("anexoSimples", [](const TNFSe& x) { return !x.Servico.CodigoAnexoCnae.isEmpty(); });
        se("servicoNacional", [](const TNFSe& x) { return !x.Servico.CodigoServicoNacional.isEmpty(); });
        se("nbs", [](const TNFSe& x) { return !x.Servico.CodigoNBS.isEmpty(); });
        se("destinatario", [](const TNFSe& x) { return !x.IBSCBS.dest.xNome.isEmpty(); });
        se("estrangeiro", [](const TNFSe& x) { return !x.IBSCBS.dest.NIF.isEmpty(); });
        se("documentado",
           [](const TNFSe& x) { return x.IBSCBS.dest.NIF.isEmpty() && !tipoPessoaConam(x).isEmpty(); });
        se("semDocumento", [](const TNFSe& x) { return tipoPessoaConam(x).isEmpty(); });
        se("cepNacional", [](const TNFSe& x) { return !x.IBSCBS.dest.ender.endNac.CEP.isEmpty(); });
        se("enderecoExterior", [](const TNFSe& x) { return x.IBSCBS.dest.ender.endNac.CEP.isEmpty(); });
        se("obra", [](const TNFSe& x) { return !x.ConstrucaoCivil.nCei.isEmpty(); });
        se("imovel", [](const TNFSe& x) { return !x.IBSCBS.imovel.cCIB.isEmpty(); });
        // An amount in a text field: two places and a comma.
        g.conversao(
            "virgula",
            [](const Contexto&, const leiaute::Ref& r) {
                return QString::number(double(r.decimal()), 'f', 2)
                    .replace(QLatin1Char('.'), QLatin1Char(','));
            },
            [](const Contexto& c, No pai, const Campo& k, const leiaute::Ref& r) {
                r.decimal() = leiaute::decimalLido(c, pai, k, r.decimal());
            });
        g.tentado("enteGovernamental", &tpEnteGovToStr, &TryStrTotpEnteGov);
        g.escritoTexto("tipoPessoa", [](const Contexto& c) { return tipoPessoaConam(c.nota); });
        // The recipient's document without its marks and filled with zeros to a CPF's or a CNPJ's size.
        g.conversao("documentoDestinatario",
                    leiaute::Ganchos::Escrita([](const Contexto& c, const leiaute::Ref&) {
                        const QString doc = documentoDestConam(c.nota);
                        return doc.size() <= 11 ? doc.rightJustified(11, QLatin1Char('0'))
                                                : doc.rightJustified(14, QLatin1Char('0')).left(14);
                    }),
                    leiaute::Ganchos::Leitura());
        g.codigosDaNota<TNaoNIF>("semNif", NaoNIFToStr, StrToNaoNIF);
        // 30/12/1899, the empty date of the older forms, counts as none.
        g.condicao("inicioObra", [](const Contexto& c) {
            const QDateTime& d = c.nota.ConstrucaoCivil.DataInicio;
            return d.isValid() && d.date() != QDate(1899, 12, 30);
        });
        // The reform's group: its flags "SIM" or "NAO"; a code the tables do not know is noted, never taken
        // for another.
        g.par("consumidorFinal", TindFinal::ifSim, "SIM", TindFinal::ifNao, "NAO")
            .par("destinatario", TindDest::idTomadorAdquirenteDestinatarioIguais, "SIM",
                 TindDest::idTomadorAdquirenteIguais, "NAO")
            .par("onerosa", TIndicador::tiSim, "SIM", TIndicador::tiNao, "NAO");
        // The city's notes: "SN" a provider of the Simples Nacional (read only).
        g.par("simplesNacional", TnfseSimNao::snSim, "SN", TnfseSimNao::snNao, "");
        g.tentado("finalidade", &finNFSeToStr,
                  [](const QString& t, TfinNFSe& v) {
                      v = StrTofinNFSe(t);
                      return true;
                  })
            .tentado("cst", &CSTIBSCBSToStr, &TryStrToCSTIBSCBS)
            .tentado("creditoPresumido", &cCredPresToStr, &TryStrTocCredPres);
        return g;
    }();
    return ganchos;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderConam::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    const auto semQuebras = [this](const QString& x) { return TrocarQuebradeLinha(x, QString()); };
    QString itens;
    QDateTime inicio, fim;
    double servicos = 0, iss = 0, deducoes = 0, retido = 0, tributos = 0;
    int qtd30 = 0, qtd40 = 0, qtd50 = 0;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& nota = *notas[i];
        itens += RpsDaMensagem(nota, ConfigAssinar.Rps, QString(), semQuebras);
        const TNFSe& n = nota.NFSe();
        const TValores& v = n.Servico.Valores;
        // A note read from its RPS has the RPS's date only.
        const QDateTime data = n.DataEmissao.isValid() ? n.DataEmissao : n.DataEmissaoRps;
        if (!inicio.isValid() || data < inicio)
            inicio = data;
        if (!fim.isValid() || data > fim)
            fim = data;
        servicos += v.ValorServicos;
        iss += v.ValorIss;
        deducoes += v.ValorDeducoes;
        retido += v.ValorIssRetido;
        for (double a : {v.AliquotaPis, v.AliquotaCofins, v.AliquotaCsll, v.AliquotaInss, v.AliquotaIr})
            qtd30 += a > 0;
        tributos += v.ValorIr + v.ValorCofins + v.ValorPis + v.ValorInss + v.ValorCsll;
        qtd40 += n.QtdReg40;
        qtd50 += n.QtdReg50;
    }
    const TNFSe& primeira = notas[0]->NFSe();
    const TValores& pv = primeira.Servico.Valores;
    const bool simples = primeira.OptanteSimplesNacional == TnfseSimNao::snSim;
    const QString tipo = cc::lote::codigos::tipoTributacao.texto(primeira.Servico.ExigibilidadeISS);
    const auto texto = [](const QString& t) { return [t](const pedido::Fonte&) { return t; }; };
    const auto valor = [&texto](double v) { return texto(valorConam(v, QLatin1Char(','))); };
    const auto numero = [&texto](int n) { return texto(QString::number(n)); };
    const auto periodo = [&inicio](const char* formato) {
        return inicio.isValid() ? inicio.toString(QLatin1String(formato)) : QString();
    };
    pedido::Ganchos g;
    g.condicao("simples", [simples](const pedido::Fonte&) { return simples; })
        .condicao("tributacao", [simples, tipo](const pedido::Fonte&) { return !simples && !tipo.isEmpty(); })
        .valor("ano", texto(periodo("yyyy")))
        .valor("mes", texto(periodo("MM")))
        .valor("inicio", texto(dataConam(inicio)))
        .valor("fim", texto(dataConam(fim)))
        .valor("adesaoSimples", texto(dataConam(primeira.DataOptanteSimplesNacional)))
        .valor("aliquotaSimples", valor(pv.Aliquota))
        .valor("regimeSimples", texto(RegimeApuracaoSNToStr(primeira.RegimeApuracaoSN)))
        .valor("tipoSuspensao", texto(tpSuspToStr(pv.tribMun.tpSusp)))
        .valor("processoSuspensao", texto(pv.tribMun.nProcesso))
        .valor("tipoTributacao", texto(tipo))
        .valor("rps", texto(semQuebras(itens)))
        .valor("valorServicos", valor(servicos))
        .valor("valorIss", valor(iss))
        .valor("valorDeducoes", valor(deducoes))
        .valor("valorRetido", valor(retido))
        .valor("quantidade30", numero(qtd30))
        .valor("valorTributos", valor(tributos))
        .valor("quantidade40", numero(qtd40))
        .valor("quantidade50", numero(qtd50));
    escreverConam(cc::pedidos::lote, R, *this, g);
}

bool TRUVeNFSeProviderConam::Conferir(TNFSeWebserviceResponse& R, std::initializer_list<Conferencia> dados) {
    for (const Conferencia& d : dados)
        if (d.falta) {
            AdicionarErro(R, QString::fromLatin1(d.codigo), QString::fromUtf8(d.texto));
            return false;
        }
    return true;
}

void TRUVeNFSeProviderConam::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const TInfConsultaLinkNFSe& c = R.InfConsultaLinkNFSe();
    if (!Conferir(R, {
                         {!c.Competencia.isValid(), "X131", "Data de Competencia não informada."},
                         {c.NumeroNFSe.trimmed().isEmpty(), "X108", "Número da NFSe não informado."},
                         {c.SerieNFSe.trimmed().isEmpty(), "X112", "Série da NFSe não informada."},
                         {c.NumeroRps == 0, "X102", "Número do RPS/DPS não informado."},
                         {c.SerieRps.trimmed().isEmpty(), "X103", "Série do Rps não informada."},
                     }))
        return;
    pedido::Ganchos g;
    g.valor("mes", [&c](const pedido::Fonte&) {
         return QString::number(c.Competencia.date().month());
     }).valor("ano", [&c](const pedido::Fonte&) { return QString::number(c.Competencia.date().year()); });
    escreverConam(cc::pedidos::link, R, *this, g);
}

void TRUVeNFSeProviderConam::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (!Conferir(
            R, {
                   {c.NumeroNFSe.trimmed().isEmpty(), "X108", "Número da NFSe não informado."},
                   {c.SerieNFSe.trimmed().isEmpty(), "X112", "Série da NFSe não informada."},
                   {c.NumeroRps == 0, "X102", "Número do RPS/DPS não informado."},
                   {c.SerieRps.trimmed().isEmpty(), "X103", "Série do Rps não informada."},
                   {c.ValorNFSe == 0, "X113", "Valor da NFSe não informado."},
                   {c.MotCancelamento.trimmed().isEmpty(), "X110", "Motivo do Cancelamento não informado."},
               }))
        return;
    pedido::Ganchos g;
    g.valor("valor", [&c](const pedido::Fonte&) { return valorConam(c.ValorNFSe, QLatin1Char('.')); });
    escreverConam(cc::pedidos::cancelamento, R, *this, g);
}

void TRUVeNFSeProviderConam::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    LerRespostaPropria(R, cc::respostas::situacao);
}

void TRUVeNFSeProviderConam::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    respostaPropria::Ganchos g;
    g.documento = [](No n) { return emReg20(n->OuterXmlComEscopo()); };
    LerRespostaPropria(R, cc::respostas::consultaLote, g);
}

void TRUVeNFSeProviderConam::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    // The city's document is Xml_saida's text (or, unescaped, its element).
    std::unique_ptr<TRUVeXmlDocument> interno;
    respostaPropria::Ganchos g;
    g.raiz = [&R, &interno](No raiz) -> No {
        if (raiz->LocalName() == QLatin1String(cg::SDT_IMPRESSAO_OUT))
            return raiz;
        if (const No f = la::filho(raiz, cg::SDT_IMPRESSAO_OUT))
            return f;
        interno = TNFSeRClass::DocumentoDoTexto(talvex::dfe::textoDe(raiz));
        if (interno && interno->Root())
            return interno->Root();
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: a resposta da prefeitura não traz o documento do link "
                                     "(SDT_IMPRESSAO_OUT)."));
        return nullptr;
    };
    LerRespostaPropria(R, cc::respostas::link, g);
}

} // namespace providers

} // namespace talvex::nfse
