#include "host/familia_dfe.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_component.h"
#include "host/leitor_componente.h"
#include "platform/net/ssl.h"

#include <QCoreApplication>
#include <QDir>

namespace talvex::host {

namespace {
QString chave(const char* raiz, const QString& cnpj) {
    return QString::fromLatin1(raiz) + cnpj;
}
} // namespace

void PrepararCertificado(LeitorComponente& r, const QString& c, TRUVeDFe& dfe, TConfiguracoes& cfg,
                         Passos& passos) {
    const QString cert = QStringLiteral("Certificado");
    const QString pfx = r.texto(cert, chave("Caminho_", c));
    const QString senha = r.protegido(cert, chave("Senha_", c));
    const QString serie = r.texto(cert, chave("NumSerie_", c));
    TGeralConf& g = *cfg.Geral;
    const int sslLib = r.ordinal(cert, chave("SSLLib_", c), 0, 6, int(g.SSLLib())),
              cryptLib = r.ordinal(cert, chave("CryptLib_", c), 0, 4, int(g.SSLCryptLib())),
              httpLib = r.ordinal(cert, chave("HttpLib_", c), 0, 5, int(g.SSLHttpLib())),
              signLib = r.ordinal(cert, chave("XmlSignLib_", c), 0, 5, int(g.SSLXmlSignLib()));
    passos.push_back([&dfe, &cfg, pfx, senha, serie, sslLib, cryptLib, httpLib, signLib] {
        cfg.Certificados->SetArquivoPFX(pfx);
        // PKCS#12 passwords are Unicode; OpenSSL takes them as UTF-8.
        cfg.Certificados->SetSenha(senha.toUtf8());
        cfg.Certificados->SetNumeroSerie(serie);
        dfe.SSL().DescarregarCertificado();
        cfg.Geral->SetSSLLib(TSSLLib(sslLib));
        cfg.Geral->SetSSLCryptLib(TSSLCryptLib(cryptLib));
        cfg.Geral->SetSSLHttpLib(TSSLHttpLib(httpLib));
        cfg.Geral->SetSSLXmlSignLib(TSSLXmlSignLib(signLib));
    });
}

void PrepararGeral(LeitorComponente& r, const QString& c, const QString& geral, TConfiguracoes& cfg,
                   Passos& passos) {
    const bool salvar = r.booleano(geral, chave("Salvar_", c), false);
    const bool erroSchema = r.booleano(geral, chave("ExibirErroSchema_", c), true);
    const bool retirarAcentos = r.booleano(geral, chave("RetirarAcentos_", c), true);
    const QString formatoAlerta =
        r.texto(geral, chave("FormatoAlerta_", c),
                QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    const int formaEmissao = r.ordinal(geral, chave("FormaEmissao_", c), 0, 9, int(cfg.Geral->FormaEmissao));
    passos.push_back([&cfg, salvar, erroSchema, retirarAcentos, formatoAlerta, formaEmissao] {
        TGeralConf& g = *cfg.Geral;
        g.Salvar = salvar;
        g.ExibirErroSchema = erroSchema;
        g.RetirarAcentos = retirarAcentos;
        g.SetFormatoAlerta(formatoAlerta);
        g.FormaEmissao = TRUVeTipoEmissao(formaEmissao);
    });
}

void PrepararWebServices(LeitorComponente& r, const QString& c, const QString& ws, TConfiguracoes& cfg,
                         Passos& passos) {
    const QString proxy = QStringLiteral("Proxy");
    const QString uf = r.texto(ws, chave("UF_", c), QStringLiteral("SP"));
    const int ambiente = r.inteiro(ws, chave("Ambiente_", c), 0);
    const bool visualizar = r.booleano(ws, chave("Visualizar_", c), false);
    const bool salvarSoap = r.booleano(ws, chave("SalvarSOAP_", c), false);
    const bool ajustar = r.booleano(ws, chave("AjustarAut_", c), true);
    const std::optional<int> aguardar = r.inteiroPresente(ws, chave("Aguardar_", c));
    const std::optional<int> tentativas = r.inteiroPresente(ws, chave("Tentativas_", c));
    const std::optional<int> intervalo = r.inteiroPresente(ws, chave("Intervalo_", c));
    const int timeOut = r.inteiro(ws, chave("TimeOut_", c), 20000);
    const QString pHost = r.texto(proxy, chave("Host_", c)), pPorta = r.texto(proxy, chave("Porta_", c)),
                  pUser = r.texto(proxy, chave("User_", c)), pPass = r.protegido(proxy, chave("Pass_", c));
    const int sslType = r.ordinal(ws, chave("SSLType_", c), 0, 8, int(cfg.WebServices->SSLType()));
    passos.push_back([&cfg, uf, ambiente, visualizar, salvarSoap, ajustar, aguardar, tentativas, intervalo,
                      timeOut, pHost, pPorta, pUser, pPass, sslType] {
        TWebServicesConf& w = *cfg.WebServices;
        w.SetUF(uf);
        // Stored one lower than its code: 1 is homologation, anything else production.
        w.Ambiente = ambiente == 1 ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
        w.Visualizar = visualizar;
        w.Salvar = salvarSoap;
        w.AjustaAguardaConsultaRet = ajustar;
        if (aguardar)
            w.AguardarConsultaRet = unsigned(qMax(0, *aguardar));
        if (tentativas)
            w.SetTentativas(*tentativas);
        if (intervalo)
            w.SetIntervaloTentativas(unsigned(qMax(0, *intervalo)));
        w.SetTimeOut(timeOut);
        w.SetProxyHost(pHost);
        w.SetProxyPort(pPorta);
        w.SetProxyUser(pUser);
        w.SetProxyPass(pPass);
        w.SetSSLType(TSSLType(sslType));
    });
}

void PrepararArquivos(LeitorComponente& r, const QString& c, const QString& arq, TConfiguracoes& cfg,
                      Passos& passos, const QString& familiaSchemas) {
    const bool salvar = r.booleano(arq, chave("Salvar_", c), true);
    const bool mensal = r.booleano(arq, chave("PastaMensal_", c), true);
    const bool literal = r.booleano(arq, chave("AddLiteral_", c), true);
    const bool porCnpj = r.booleano(arq, chave("SepararPorCNPJ_", c), false);
    const bool porModelo = r.booleano(arq, chave("SepararPorModelo_", c), false);
    QString pathSchemas = r.texto(arq, chave("PathSchemas_", c));
    if (pathSchemas.trimmed().isEmpty())
        pathSchemas = QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("Schemas/") + familiaSchemas) +
                      QLatin1Char('/');
    const QString pathSalvar = r.texto(arq, chave("PathSalvar_", c));
    passos.push_back([&cfg, salvar, mensal, literal, porCnpj, porModelo, pathSchemas, pathSalvar] {
        TArquivosConf& a = *cfg.Arquivos;
        a.Salvar = salvar;
        a.SetSepararPorMes(mensal);
        a.AdicionarLiteral = literal;
        a.SepararPorCNPJ = porCnpj;
        a.SepararPorModelo = porModelo;
        a.SetPathSchemas(pathSchemas);
        a.SetPathSalvar(pathSalvar);
    });
}

} // namespace talvex::host
