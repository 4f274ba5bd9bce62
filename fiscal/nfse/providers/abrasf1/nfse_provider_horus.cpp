/*
 * Builds the service address from the city's alias and the provider's domain and uses it as both
 * SOAP namespace and start of the action. Operar sends each operation found in the table through
 * operar, which validates the address before composing the body; other operations go to the base
 * client. Bad configuration raises an exception that ends by saying nothing was sent.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_horus.h"

#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/dfe/webservice.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Starts with a space because it is appended to a finished sentence.
const QString kHorusNadaEnviado = QStringLiteral(" Nada foi enviado.");

} // namespace

// The client's own configuration decides when there is one, with 2 as the homologation code;
// otherwise the provider's general settings do.
bool TRUVeNFSeXWebserviceHorus::Homologacao() const {
    return FPConfiguracoes ? FPConfiguracoes->WebServices->AmbienteCodigo() == 2
                           : ConfigGeral().Ambiente == TRUVeTipoAmbiente::taHomologacao;
}

QString TRUVeNFSeXWebserviceHorus::AliasCidade() const {
    // Tested before the parameter is read, so homologation works for a city whose alias is missing
    // or invalid.
    if (Homologacao())
        return QStringLiteral("teste");
    const QString alias = ConfigGeral().Params().ValorParametro(QStringLiteral("AliasCidade")).trimmed();
    if (alias.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("O parâmetro AliasCidade da cidade não está informado (Params da "
                           "tabela de cidades): informe o nome da cidade no endereço do "
                           "serviço Horus.") +
            kHorusNadaEnviado);
    // Only a DNS label: the name goes into the service's address.
    static const QRegularExpression rotulo(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    // Accepts 1 to 63 characters with no hyphen at either end: "sao-jose" passes, while "-jose"
    // and "a.b" are refused.
    if (!rotulo.match(alias).hasMatch())
        throw ERUVeDFeException(
            QStringLiteral("O parâmetro AliasCidade da cidade (\"") + alias +
            QStringLiteral("\") não é um nome de endereço válido: use só letras, números e "
                           "hífen.") +
            kHorusNadaEnviado);
    return alias;
}

QString TRUVeNFSeXWebserviceHorus::EnderecoServico() const {
    const bool hom = Homologacao();
    QString dominio;
    // Without an owner of this type, or without a provider, the domain stays empty and ends in the
    // same exception as a missing setting.
    if (auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner))
        if (n->Provider()) {
            const auto& ws = n->Provider()->GetConfigWebServices();
            dominio = (hom ? ws.Homologacao() : ws.Producao()).NameSpace.trimmed();
        }
    static const QRegularExpression nomeDeHost(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    // Dots are allowed here, unlike in the alias, but a scheme, port or path is refused. The
    // domain is checked before the alias, so its error is the one reported when both are wrong.
    if (dominio.isEmpty() || !nomeDeHost.match(dominio).hasMatch())
        throw ERUVeDFeException(QStringLiteral("O domínio do serviço Horus não está configurado (chave ") +
                                ChaveCidade(TValorCidade::vcNameSpace, hom) +
                                QStringLiteral(" da tabela de cidades, só o nome do host); informe-o na "
                                               "configuração da cidade.") +
                                kHorusNadaEnviado);
    return QStringLiteral("http://") + AliasCidade() + QLatin1Char('.') + dominio +
           QStringLiteral("/service?wsdl");
}

// The operation must have a row in the table, since the row is dereferenced at once; Operar tests
// for it first.
QString TRUVeNFSeXWebserviceHorus::operar(TMetodo M, const QString& AMSG) {
    const TOperacaoCliente& l = *clienteHorus().Linha(M);
    FPMsgOrig = AMSG;
    // Checked before anything is composed or sent.
    const QString endereco = EnderecoServico();
    const QString ns = QStringLiteral("xmlns:ser=\"") + endereco.toHtmlEscaped() + QLatin1Char('"');
    QStringList caminho;
    for (const char* c : l.resposta)
        caminho << QString::fromLatin1(c);
    // The action is the address, "#" and the row's action name. The header argument of ComporCorpo
    // is left empty.
    return ProcessarMensagem(endereco + QLatin1Char('#') + QString::fromLatin1(l.acao),
                             ComporCorpo(clienteHorus(), l, QString(), AMSG), {ns}, caminho);
}

QString TRUVeNFSeXWebserviceHorus::Operar(TMetodo M, const char* ANome, const QString& ACabecalho,
                                          const QString& AMSG) {
    // For operations in the table, ANome and ACabecalho are not used: the row supplies the names.
    return Tabela()->Linha(M) ? operar(M, AMSG)
                              : TRUVeNFSeXWebserviceSoap11::Operar(M, ANome, ACabecalho, AMSG);
}

} // namespace talvex::nfse
