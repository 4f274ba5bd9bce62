#include "fiscal/nfse/providers/proprio/nfse_provider_smarapd.h"

#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/proprio/campos_smarapd.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/base/text_codec.h"

#include <QCryptographicHash>
#include <utility>

namespace talvex::nfse {

namespace {

namespace gSmA = campos::smarapd::Nfd;
namespace nSmA = campos::smarapd::Nota;
namespace pSmA = campos::smarapd::Pedido;

// The note's number when it has one, else "0": the RPS then carries its own number, series and date.
QString numeroNfdSmA(const TNFSe& x) {
    bool ok = false;
    const qlonglong numero = x.Numero.trimmed().toLongLong(&ok);
    return ok && numero > 0 ? x.Numero.trimmed() : QStringLiteral("0");
}

// The documents given under a new `raiz`, through the XML writer.
QString sobRaizSmA(const QString& raiz, const QByteArray& documentos) {
    TRUVeXmlDocument doc(raiz);
    doc.Root()->ImportXml(documentos);
    return QString::fromUtf8(doc.Root()->OuterXml());
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_SmarAPD::GerarXml() {
    leiaute::iniciarEscrita(*this);
    Opcoes().DecimalChar = QLatin1Char(',');
    TNFSe& x = *NFSe;
    x.InfID.ID = SomenteDigitos(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    std::unique_ptr<TRUVeXmlNode> nfd =
        leiaute::escrever(*this, campos::smarapd::leiautes::Rps, x, TNFSeR_SmarAPD::Ganchos());
    const QString ns = Provider().GetConfigMsgDados().XmlRps.xmlns;
    if (!ns.isEmpty())
        nfd->SetNamespace(ns);
    Document().SetRoot(std::move(nfd));
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_SmarAPD::LerXml() {
    // The city's note is an "nfdok" element, the root or its child; the word inside a text is no note.
    const auto tipo = [](No raiz) {
        const bool nota = raiz->LocalName() == nSmA::nfdok.tagTexto() || la::filho(raiz, nSmA::nfdok.tag);
        return nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    LerPeloTipo(tipo,
                [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
    return true;
}

bool TNFSeR_SmarAPD::LerXmlRps(No r) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, r, campos::smarapd::leiautes::Rps, x, Ganchos());
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico[i];
        it.ValorTotal = it.Quantidade * it.ValorUnitario;
    }
    return true;
}

// What the RPS's and the note's trees leave to the provider: the note's number, the taker's kind read back,
// the codes of the withholding and of the note's state, and the competence as month and year.
const leiaute::Ganchos& TNFSeR_SmarAPD::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        g.condicao("semNumero", [](const Contexto& c) { return numeroNfdSmA(c.nota) == QLatin1String("0"); });
        g.escritoTexto("numeronfd", [](const Contexto& c) { return numeroNfdSmA(c.nota); });
        // Read back only as abroad or not.
        g.textoDoCodigo("tipoPessoa", {{"O", "9999999"}, {"F", "0"}, {"J", "0"}});
        // The letterhead's lines are free texts cut at the city's first marks, which no row reads: "street,
        // number - district"; "... - city - state"; "Inscrição Municipal: N CPF/CNPJ: D".
        g.lido("timbreEndereco", [](const Contexto& c, No pai, const Campo& k) {
            TEndereco& e = c.nota.Prestador.Endereco;
            const QString l2 = la::texto(pai, k);
            const qsizetype virgula = l2.indexOf(QLatin1Char(',')), hifen = l2.indexOf(QLatin1Char('-'));
            e.Endereco = virgula >= 0 ? l2.left(virgula).trimmed() : QString();
            e.Numero = hifen > virgula + 1 ? l2.mid(virgula + 1, hifen - virgula - 1).trimmed() : QString();
            e.Bairro = l2.mid(hifen + 1).trimmed();
        });
        g.lido("timbreCidade", [](const Contexto& c, No pai, const Campo& k) {
            const QString l3 = la::texto(pai, k);
            const QString resto = l3.mid(l3.indexOf(QLatin1Char('-')) + 1).trimmed();
            const qsizetype h3 = resto.indexOf(QLatin1Char('-'));
            c.nota.Prestador.Endereco.xMunicipio = h3 >= 0 ? resto.left(h3).trimmed() : QString();
            c.nota.Prestador.Endereco.UF = resto.mid(h3 + 1).trimmed();
        });
        g.lido("timbreInscricao", [](const Contexto& c, No pai, const Campo& k) {
            TIdentificacao& p = c.nota.Prestador.IdentificacaoPrestador;
            const QString l4 = la::texto(pai, k);
            const qsizetype doc = l4.indexOf(QLatin1String("CPF/CNPJ:"));
            p.InscricaoMunicipal = (doc >= 0 ? l4.mid(21, doc - 22) : l4.mid(21)).trimmed();
            p.CpfCnpj = doc >= 0 ? l4.mid(doc + 10).trimmed() : QString();
        });
        g.tabela<TnfseSituacaoTributaria>("impostoRetido", campos::smarapd::codigos::impostoRetido);
        g.tabela<TStatusNFSe>("situacao", campos::smarapd::codigos::situacao);
        // Month and year ("032024": March 2024); a date of another form as the city writes its dates.
        g.conversao(
            "mesAno", leiaute::Ganchos::Escrita([](const Contexto&, const Ref& r) {
                return r.data().isValid() ? r.data().date().toString(QStringLiteral("MMyyyy")) : QString();
            }),
            [](const Contexto& c, No pai, const Campo& k, const Ref& r) {
                const QString fator = la::texto(pai, k).trimmed();
                const QDate d = QDate::fromString(QStringLiteral("01") + fator, QStringLiteral("ddMMyyyy"));
                r.data() = fator.size() == 6 && d.isValid()
                               ? QDateTime(d, QTime(0, 0))
                               : leiaute::dataBrasileiraLida(c, pai, k, r.data(), true);
            });
        g.codigos<TnfseNaturezaOperacao>("naturezaOperacao", NaturezaOperacaoToStr, StrToNaturezaOperacao);
        return g;
    }();
    return ganchos;
}

bool TNFSeR_SmarAPD::LerXmlNfse(No raiz) {
    TNFSe& x = *NFSe;
    x.SituacaoNfse = TStatusNFSe::snNormal;
    const No ok = la::filho(raiz, nSmA::nfdok.tag);
    const No nota = la::filho(la::filho(ok ? ok : raiz, nSmA::NewDataSet.tag), nSmA::NOTA_FISCAL.tag);
    if (!nota)
        return true;
    leiaute::ler(*this, nota, campos::smarapd::leiautes::Nota, x, Ganchos());
    TDadosPrestador& p = x.Prestador;
    TDadosTomador& t = x.Tomador;
    // What the city's note does not carry is not the note's.
    for (QString* m : {&x.MotivoCancelamento, &x.Intermediario.Identificacao.CpfCnpj, &p.Endereco.Complemento,
                       &p.Contato.Email, &t.Endereco.TipoLogradouro, &t.Endereco.Complemento,
                       &t.Endereco.TipoBairro, &x.Servico.CodigoMunicipio})
        m->clear();
    if (x.SituacaoNfse == TStatusNFSe::snCancelado)
        x.NfseCancelamento.DataHora = x.DataEmissao;
    x.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    x.InfID.ID = SomenteDigitos(x.Numero);
    t.Endereco.CodigoMunicipio = QStringLiteral("0");

    TValores& v = x.Servico.Valores;
    v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;
    v.ValorServicos = 0;
    QStringList textos;
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico[i];
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
        it.Tributavel = TnfseSimNao::snSim;
        textos << it.Descricao;
        v.Aliquota = it.Aliquota;
        v.ValorServicos += it.ValorTotal;
    }
    x.Servico.Discriminacao = textos.join(QStringLiteral("\r\n"));
    v.ValorIss = v.ValorServicos * v.Aliquota / 100;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse =
        v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado +
                           v.ValorIssRetido + v.RetencoesFederais);
    v.BaseCalculo = v.ValorLiquidoNfse;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    LerCampoLink();
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceSmarAPD::HashSenha(const QString& ASenha) {
    return QString::fromLatin1(
        QCryptographicHash::hash(EncodeWin1252(ASenha.toUpper()), QCryptographicHash::Sha1).toBase64());
}

QStringList TRUVeNFSeXWebserviceSmarAPD::SegredosDerivados() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString senha = c ? c->Geral().Emitente.WSSenha.trimmed() : QString();
    return senha.isEmpty() ? QStringList() : QStringList{HashSenha(senha)};
}

QString TRUVeNFSeXWebserviceSmarAPD::TratarXmlRetornado(const QString& aXML) {
    // A message quoting a tag would read as markup once decoded: the quoted tag becomes "[tag]" text.
    QString t = aXML;
    if (t.contains(QLatin1String("tag &lt;")))
        t.replace(QLatin1String("tag &lt;"), QLatin1String("tag ["))
            .replace(QLatin1String("&gt;"), QLatin1String("]"));
    return TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(t);
}

QString TRUVeNFSeXWebserviceSmarAPD::Operar(TMetodo AMetodo, const char* ANome, const QString&,
                                            const QString& AMSG) {
    // The login goes with every operation but the link query; the batch query adds the registration.
    if (AMetodo == TMetodo::tmConsultarLinkNFSe)
        return TRUVeNFSeXWebserviceSoap11::Operar(AMetodo, ANome, QString(), AMSG);
    QString usuario, senha;
    VerificarCredenciais(usuario, senha);
    std::vector<std::pair<QString, QString>> cabecalho{{pSmA::cpfUsuario.tagTexto(), usuario},
                                                       {pSmA::hashSenha.tagTexto(), HashSenha(senha)}};
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (AMetodo == TMetodo::tmConsultarLote)
        cabecalho.push_back(
            {pSmA::inscricaoMunicipal.tagTexto(), c ? c->Geral().Emitente.InscMun : QString()});
    return TRUVeNFSeXWebserviceSoap11::Operar(AMetodo, ANome, xmlProprio::elementos(cabecalho), AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProviderSmarAPD::AjustarPrefixoRps(const QString& ARps) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(ARps);
    const No nfd = xmlProprio::primeiro(doc.Root(), gSmA::nfd.tagTexto());
    if (!nfd)
        throw ERUVeNFSeException(QStringLiteral("O RPS gerado não tem o elemento nfd."));
    return sobRaizSmA(gSmA::nfd.tagTexto(), nfd->InnerXml());
}

void TRUVeNFSeProviderSmarAPD::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = sobRaizSmA(gSmA::tbnfd.tagTexto(), P.Xml.toUtf8());
}

namespace respSmA = campos::smarapd::respostas;

void TRUVeNFSeProviderSmarAPD::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    LerRespostaPropria(R, respSmA::consultaLink);
    // The link's key is the note's verification code.
    R.Protocolo.clear();
    if (const qsizetype chave = R.Link.toUpper().indexOf(QLatin1String("&CHAVE=")); chave >= 0)
        R.Protocolo = R.Link.mid(chave + 7, 12).trimmed();
}

void TRUVeNFSeProviderSmarAPD::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.NumeroNFSe, "X108", "Número da NFSe não informado."},
                          {c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    pedido::Ganchos g;
    g.valor("hoje",
            [](const pedido::Fonte&) { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); });
    R.ArquivoEnvio =
        pedido::escrever(campos::smarapd::pedidos::cancelamento, pedido::Fonte(R, *this), g, pedido::curta());
}

void TRUVeNFSeProviderSmarAPD::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerRespostaPropria(R, respSmA::cancela);
    // The city's text without an error is its confirmation.
    R.SucessoCanc = R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse
