#include "fiscal/nfse/providers/proprio/nfse_provider_ctaconsult.h"

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_ctaconsult.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tom_ibge.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace talvex::nfse {

namespace {

namespace ccc = campos::ctaconsult;
namespace grCtc = campos::ctaconsult::Grupo;
namespace loteCtc = campos::ctaconsult::Lote;
namespace retCtc = campos::ctaconsult::Retorno;

// The city's TOM code of an IBGE code, "0" when the text is no number.
QString tomCTAConsult(const QString& ibge) {
    bool ok = false;
    const int codigo = ibge.trimmed().toInt(&ok);
    return TraduzirIBGEParaTOM(ok ? codigo : 0);
}

} // namespace

// --- the note ----------------------------------------------------------------------------------------------

// What the layout leaves to the provider: the people (the taker's identification, the kind and document by
// the number's size, the street and number in one element), the city's TOM codes, its line breaks, its code
// of taxation (an unknown one noted), the numbered items (whole quantities only) and the federal taxes.
struct GanchosCTAConsult {
    // The TOM code back to IBGE; one that names no city is noted, not read as none.
    static QString ibgeLido(const lt::Contexto& c, No n) {
        const QString tom = la::texto(n, ccc::codigoMunipio).trimmed();
        if (tom.isEmpty())
            return QString();
        const QString ibge = TraduzirTOMParaIBGE(tom);
        if (ibge == QLatin1String("-1")) {
            lt::anotar(c, ccc::codigoMunipio.tagTexto(),
                       QStringLiteral("'%1' não é um código TOM de município").arg(tom));
            return QString();
        }
        return ibge;
    }

    struct Pessoa {
        TIdentificacao& id;
        QString& razao;
        TEndereco& e;
        TContato& contato;
    };
    static Pessoa pessoaDe(TNFSe& x, const QString& tag) {
        if (tag == grCtc::tomador.tagTexto())
            return {x.Tomador.IdentificacaoTomador, x.Tomador.RazaoSocial, x.Tomador.Endereco,
                    x.Tomador.Contato};
        if (tag == grCtc::intermediador.tagTexto())
            return {x.Intermediario.Identificacao, x.Intermediario.RazaoSocial, x.Intermediario.Endereco,
                    x.Intermediario.Contato};
        return {x.Prestador.IdentificacaoPrestador, x.Prestador.RazaoSocial, x.Prestador.Endereco,
                x.Prestador.Contato};
    }

    static std::unique_ptr<TRUVeXmlNode> escreverPessoa(const lt::Contexto& c, const QString& tag) {
        const Pessoa p = pessoaDe(c.nota, tag);
        const bool tomador = tag == grCtc::tomador.tagTexto();
        GrupoWriter g(*c.escritor, tag);
        if (tomador) {
            const bool identificado = !p.id.CpfCnpj.isEmpty();
            g.campo(ccc::tomadorIdentificado, identificado ? QStringLiteral("1") : QStringLiteral("2"));
            if (!identificado)
                return g.fechar();
        }
        const bool pf = p.id.CpfCnpj.size() < 14;
        g.campo(ccc::tipoPessoa, pf ? QStringLiteral("1") : QStringLiteral("2"));
        g.campo(pf ? ccc::cpf : ccc::cnpj, p.id.CpfCnpj);
        g.campo(tomador ? ccc::inscricaoMunicipal.obrigatorio(false) : ccc::inscricaoMunicipal,
                p.id.InscricaoMunicipal);
        g.campo(ccc::razaoSocial, p.razao);
        GrupoWriter e(*c.escritor, grCtc::endereco.tagTexto());
        e.campo(ccc::logradouro, p.e.Endereco + QStringLiteral(", ") + p.e.Numero);
        e.campo(ccc::complemento, p.e.Complemento);
        e.campo(ccc::bairro, p.e.Bairro);
        e.campo(ccc::cep, p.e.CEP);
        e.campo(ccc::codigoMunipio, tomCTAConsult(p.e.CodigoMunicipio));
        e.campo(ccc::descricaoMunicipio, p.e.xMunicipio);
        e.campo(ccc::codigoEstado, p.e.UF);
        e.campo(ccc::descricaoEstado, p.e.UF);
        g.anexar(e.fechar());
        g.campo(tomador ? ccc::email.obrigatorio(false) : ccc::email, p.contato.Email);
        g.campo(tomador ? ccc::telefoneDdd.obrigatorio(false) : ccc::telefoneDdd, p.contato.DDD);
        g.campo(tomador ? ccc::telefoneNumero.obrigatorio(false) : ccc::telefoneNumero, p.contato.Telefone);
        if (tomador)
            g.campo(ccc::apelido, c.nota.Tomador.NomeFantasia);
        return g.fechar();
    }

    static void lerPessoa(const lt::Contexto& c, No P, const QString& tag) {
        if (!P)
            return;
        const Pessoa p = pessoaDe(c.nota, tag);
        p.id.CpfCnpj = la::texto(P, ccc::cnpj);
        if (p.id.CpfCnpj.isEmpty())
            p.id.CpfCnpj = la::texto(P, ccc::cpf);
        p.id.InscricaoMunicipal = la::texto(P, ccc::inscricaoMunicipal);
        p.razao = la::texto(P, ccc::razaoSocial);
        if (const No en = la::filho(P, grCtc::endereco.tag)) {
            const QString l = la::texto(en, ccc::logradouro);
            // "street, number" as written; an address with neither is a lone comma.
            const qsizetype corte = l.lastIndexOf(QLatin1Char(','));
            p.e.Endereco = corte < 0 ? l : l.left(corte).trimmed();
            p.e.Numero = corte < 0 ? QString() : l.mid(corte + 1).trimmed();
            p.e.Complemento = la::texto(en, ccc::complemento);
            p.e.Bairro = la::texto(en, ccc::bairro);
            p.e.CEP = la::texto(en, ccc::cep);
            p.e.CodigoMunicipio = ibgeLido(c, en);
            p.e.xMunicipio = la::texto(en, ccc::descricaoMunicipio);
            p.e.UF = la::texto(en, ccc::codigoEstado);
        }
        p.contato.Email = la::texto(P, ccc::email);
        p.contato.DDD = la::texto(P, ccc::telefoneDdd);
        p.contato.Telefone = la::texto(P, ccc::telefoneNumero);
        if (tag == grCtc::tomador.tagTexto())
            c.nota.Tomador.NomeFantasia = la::texto(P, ccc::apelido);
    }

    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.condicao("intermediario", [](const lt::Contexto& c) {
            return !c.nota.Intermediario.Identificacao.CpfCnpj.isEmpty();
        });
        for (const char* tag : {grCtc::prestador.tag, grCtc::tomador.tag, grCtc::intermediador.tag})
            h.grupo(tag, escreverPessoa,
                    [tag](const lt::Contexto& c, No no) { lerPessoa(c, no, QString::fromLatin1(tag)); });
        h.condicao("impostos", [](const lt::Contexto& c) { return c.nota.Servico.Imposto.Count() > 0; });
        h.conversao(
            "tom", [](const lt::Contexto&, const lt::Ref& v) { return tomCTAConsult(v.texto()); },
            [](const lt::Contexto& c, No pai, const Campo&, const lt::Ref& v) {
                v.texto() = ibgeLido(c, pai);
            });
        h.codigos<TTributacao>("tributacao", &IRUVeNFSeXProvider::TributacaoToStr,
                               &IRUVeNFSeXProvider::StrToTributacao);
        // A fraction cannot be written as the whole number the city takes: it would change the note.
        h.conversao(
            "inteira",
            [](const lt::Contexto& c, const lt::Ref& v) {
                const double q = double(v.decimal());
                if (q != std::floor(q))
                    throw ERUVeDFeException(
                        QStringLiteral(
                            "O item %1 (\"%2\") tem a quantidade %3, com fração; o CTAConsult aceita "
                            "só quantidades inteiras. Ajuste o item.")
                            .arg(c.posicao + 1)
                            .arg(c.elemento<TItemServicoCollectionItem>().Descricao)
                            .arg(q));
                return QString::number(qint64(q));
            },
            [](const lt::Contexto& c, No pai, const Campo& campo, const lt::Ref& v) {
                v.decimal() = lt::inteiroLido(c, pai, campo, int(double(v.decimal())));
            });
        // The kind of deduction is written for the city; the note keeps its own.
        h.escrito("tipoDeducao", [](const lt::Contexto& c, GrupoWriter& g, const Campo& campo) {
            g.campo(campo, c.provedor.TipoDeducaoToStr(c.nota.Servico.Valores.TipoDeducao));
        });
        return h;
    }
};

const lt::Ganchos& TNFSeW_CTAConsult::Ganchos() {
    static const lt::Ganchos g = GanchosCTAConsult::fazer();
    return g;
}

bool TNFSeW_CTAConsult::GerarXml() {
    return lt::gerar(*this, ccc::leiautes::nfse, *NFSe, TNFSeW_CTAConsult::Ganchos());
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_CTAConsult::LerXml() {
    return LerPeloTipo(
        [](No raiz) {
            const QString nome = raiz->LocalName();
            // The kind by the root: the note this program writes is "nfse"; what the city returns names the
            // note.
            const bool rps = nome == QLatin1String(grCtc::nfse.tag);
            if (!rps && nome.compare(QLatin1String("nota"), Qt::CaseInsensitive) != 0 &&
                !nome.startsWith(QLatin1String("retorno")))
                throw ERUVeNFSeException(
                    QStringLiteral("O XML não é uma nota nem um retorno do CTAConsult (raiz %1).").arg(nome));
            return rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
        },
        [this](No raiz) { return tpXML == TtpXML::txmlRPS ? LerXmlRps(raiz) : LerXmlNfse(raiz); });
}

bool TNFSeR_CTAConsult::LerXmlNfse(No N) {
    if (N) {
        NFSe->Link = la::semAmp(la::texto(N, retCtc::linkPdfNota).trimmed());
        LerCampoLink();
    }
    return true;
}

bool TNFSeR_CTAConsult::LerXmlRps(No N) {
    lt::ler(*this, N, ccc::leiautes::nfse, *NFSe, TNFSeW_CTAConsult::Ganchos());
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceCTAConsult::GerarNFSe(const QString& ACabecalho, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmGerar), ACabecalho, AMSG);
}

QString TRUVeNFSeXWebserviceCTAConsult::Cancelar(const QString& ACabecalho, const QString& AMSG) {
    QString cabecalho = ACabecalho;
    cabecalho.replace(QStringLiteral("cabecalhoNfseLote"), QStringLiteral("cabecalhoCancelamentoNfseLote"));
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmCancelarNFSe), cabecalho, AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProviderCTAConsult::NameSpaceMensagem(TNFSeWebserviceResponse* R) const {
    const bool hom = ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao;
    const TWebserviceInfo& info = hom ? ConfigWebServices.Homologacao() : ConfigWebServices.Producao();
    const QString ns = ValorCidade(info, TValorCidade::vcXMLNameSpace);
    if (ns.isEmpty() && R)
        AdicionarErro(*R, QStringLiteral("X006"),
                      QStringLiteral("A tabela de cidades não informa %1 (o namespace das mensagens do "
                                     "CTAConsult); informe-o. Nada foi enviado.")
                          .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, hom)));
    return ns;
}

QString TRUVeNFSeProviderCTAConsult::TomDaCidade() const {
    return TraduzirIBGEParaTOM(Owner().Configuracoes().Geral().CodigoMunicipio());
}

namespace {
// The request of the tree in the message namespace, opened with the city's code and that moment.
template <class R>
QString pedidoCTAConsult(const pedido::Pedido& APedido, R& AResposta, TRUVeNFSeXProvider& AProvedor,
                         const QString& ANameSpace, const QString& ATom, const QDateTime& AMomento,
                         bool AIntermediada, const TNFSeParamsResponse* AParams = nullptr) {
    pedido::Ganchos g;
    g.valor("tom", [&ATom](const pedido::Fonte&) { return ATom; })
        .valor("momento",
               [&AMomento](const pedido::Fonte&) {
                   return AMomento.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
               })
        .condicao("intermediada", [AIntermediada](const pedido::Fonte&) { return AIntermediada; });
    return pedido::escrever(APedido, pedido::Fonte(AResposta, AProvedor, AParams), g,
                            {pedido::espacoDeNomes(ANameSpace)});
}
} // namespace

QString TRUVeNFSeProviderCTAConsult::CabecalhoDoEnvio() {
    const bool hom = ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao;
    TPedidoXml pedido;
    TRUVeXmlNode* raiz =
        pedido.Raiz(QStringLiteral("cabecalhoNfseLote"), {{QStringLiteral("xmlns"), NameSpaceMensagem()}});
    pedido.Valor(raiz, QStringLiteral("versao"), QStringLiteral("1.00"));
    pedido.Valor(raiz, QStringLiteral("ambiente"), hom ? QStringLiteral("2") : QStringLiteral("1"));
    return pedido.Xml();
}

QString TRUVeNFSeProviderCTAConsult::AjustarPrefixoRps(const QString& ARps) {
    return proprio::conteudoDoElemento(ARps, QStringLiteral("nfse")).value_or(ARps);
}

void TRUVeNFSeProviderCTAConsult::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString ns = NameSpaceMensagem(&R);
    if (ns.isEmpty())
        return;
    const QDateTime agora = QDateTime::currentDateTime().toTimeZone(FusoDaCidade());
    R.ArquivoEnvio = pedidoCTAConsult(ccc::pedidos::lote, R, *this, ns, TomDaCidade(), agora, true, &P);
}

void TRUVeNFSeProviderCTAConsult::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (!pedido::exigidos(ccc::pedidos::cancelamento, pedido::Fonte(R, *this), {}, R))
        return;
    if (!c.DataEmissaoNFSe.isValid()) {
        AdicionarErro(R, QStringLiteral("X122"), QStringLiteral("Data Emissão da NFSe não informada."));
        return;
    }
    const QString ns = NameSpaceMensagem(&R);
    if (ns.isEmpty())
        return;
    R.ArquivoEnvio = pedidoCTAConsult(ccc::pedidos::cancelamento, R, *this, ns, TomDaCidade(),
                                      c.DataEmissaoNFSe.toTimeZone(FusoDaCidade()), false);
}

} // namespace providers

} // namespace talvex::nfse
