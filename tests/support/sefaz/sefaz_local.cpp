// The test tax authority as a small program beside the demo installation (scripts/run starts it): the NF-e,
// CT-e and MDF-e services of the simulation and the national NFS-e API on loopback, a test certificate
// authority and a company certificate issued by it, and the service tables that point the program at them.
//
//   talvex-sefaz-local --pasta DIR --schemas DIR --tabela FILE --saida FILE [--horas N]
//                      [--schemas-raiz DIR --tabela-cte FILE --saida-cte FILE --tabela-mdfe FILE --saida-mdfe
//                      FILE] [--tabela-nfse FILE --saida-nfse FILE --cidade-nfse CODE --modelo-nfse FILE]
//
// --schemas-raiz is the root of the shipped packages (cte/, mdfe/, nfe/, nfse/); with it, the CT-e and MDF-e
// tables are written as the NF-e one is. With the NFS-e options too, FILE (--saida-nfse) receives the city
// table of --tabela-nfse whose city CODE is served by the national provider at this program's national NFS-e
// API (its homologation addresses): HTTPS demanding the company certificate, its server certificate issued by
// the test authority (DIR/ca.pem, which the NFS-e settings name as the service's authority), answering with
// an NFS-e made around the DPS received and the model note of --modelo-nfse. DIR keeps the authority and the
// company certificate (cliente.pfx); they are made again when missing or about to expire, and the new
// certificate's password is printed that once (it is kept nowhere). FILE
// (--saida) receives the service table of --tabela with every NF-e address turned to this program. The
// program listens only on 127.0.0.1, stops after --horas hours (default 12) and as soon as the process that
// started it is gone.
//
// The program's HTTPS client trusts only the system's authorities and the CA file of its settings, and the
// demo has no CA setting; so the services are offered to it as plain HTTP on loopback and passed on, over
// HTTPS with the company certificate and the test authority's chain checked, to the simulation.

#include "nfse_nacional_simulado.h"
#include "nfse_simulador.h"
#include "sefaz_cte.h"
#include "sefaz_mdfe.h"
#include "sefaz_nfe.h"
#include "sefaz_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <httplib.h>
#include <memory>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <thread>
#include <unistd.h>

using namespace talvex::test;

namespace {

volatile std::sig_atomic_t g_parar = 0;
void pedirParada(int) {
    g_parar = 1;
}

QByteArray ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The certificate in the PEM file is valid for at least two more days.
bool valeAinda(const QString& pem) {
    const QByteArray bytes = ler(pem);
    BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    X509* cert = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!cert)
        return false;
    time_t limite = time(nullptr) + 2 * 86400;
    const bool ok = X509_cmp_time(X509_get0_notAfter(cert), &limite) > 0;
    X509_free(cert);
    return ok;
}

bool gravar(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    return !dados.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(dados) == dados.size() &&
           f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The authority and the company certificate of DIR, made anew when missing or about to expire.
TestPki pkiDaPasta(const QString& pasta) {
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto caminho = [&](const char* nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); };
    const bool completa = QFileInfo::exists(caminho("cliente.pfx")) &&
                          QFileInfo::exists(caminho("servidor.key")) && valeAinda(caminho("ca.pem")) &&
                          valeAinda(caminho("servidor.pem")) && valeAinda(caminho("cliente.pem"));
    if (!completa) {
        QTemporaryDir novo;
        const TestPki gerada = makeSefazPki(novo.path());
        if (gerada.caFile.isEmpty())
            return {};
        for (const char* nome :
             {"ca.pem", "servidor.pem", "servidor.key", "cliente.pem", "cliente.key", "cliente.pfx"})
            if (!gravar(caminho(nome), ler(QDir(novo.path()).filePath(QString::fromLatin1(nome)))))
                return {};
        // The password of the new company certificate is shown this once and kept nowhere.
        std::printf(
            "talvex-sefaz-local: novo certificado de teste da empresa %s, senha (mostrada só desta vez): "
            "%s\n",
            qPrintable(caminho("cliente.pfx")), qPrintable(gerada.clientPkcs12Password));
    }
    TestPki r;
    r.caFile = caminho("ca.pem");
    r.serverCertFile = caminho("servidor.pem");
    r.serverKeyFile = caminho("servidor.key");
    r.clientCertPem = ler(caminho("cliente.pem"));
    r.clientKeyPem = ler(caminho("cliente.key"));
    r.clientPkcs12 = ler(caminho("cliente.pfx"));
    return r;
}

// The city table with CODE served by the national provider at BASE (the national API's three services under
// it): the city's own section and the provider's replaced, the other cities as they were. The table is
// Windows-1252 text with CR LF lines, and is written the same way.
QByteArray tabelaNacional(const QByteArray& original, const QString& cidade, const QString& base) {
    QStringDecoder decodificar("windows-1252");
    QStringEncoder codificar("windows-1252");
    if (!decodificar.isValid() || !codificar.isValid())
        return {};
    QString texto = decodificar.decode(original);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const QString secaoCidade = QLatin1Char('[') + cidade + QLatin1Char(']');
    QStringList saida, daCidade;
    bool achou = false;
    QString secao;
    for (const QString& l : linhas) {
        if (l.startsWith(QLatin1Char('[')))
            secao = l.trimmed();
        if (secao == secaoCidade) {
            achou = true;
            if (l.startsWith(QLatin1String("Nome=")) || l.startsWith(QLatin1String("UF=")))
                daCidade << l;
            continue;
        }
        if (secao == QLatin1String("[PadraoNacional]"))
            continue;
        saida << l;
    }
    if (!achou || daCidade.size() != 2)
        return {};
    while (!saida.isEmpty() && saida.last().isEmpty())
        saida.removeLast();
    saida << QString() << secaoCidade << daCidade << QStringLiteral("Provedor=PadraoNacional")
          << QStringLiteral("Versao=1.01") << QString() << QStringLiteral("[PadraoNacional]");
    for (const auto& [servico, caminho] :
         {std::pair{"Recepcionar", "/SefinNacional"}, std::pair{"ConsultarDFe", "/contribuintes"},
          std::pair{"ConsultarParam", "/adn"}, std::pair{"ObterDANFSE", "/adn"}})
        saida << QStringLiteral("Hom%1=%2%3").arg(QLatin1String(servico), base, QLatin1String(caminho));
    saida << QString();
    return codificar.encode(saida.join(QLatin1String("\r\n")));
}

int falhar(const char* mensagem) {
    std::fprintf(stderr, "talvex-sefaz-local: %s\n", mensagem);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString pasta, schemas, tabela, saida, raiz, tabelaCTe, saidaCTe, tabelaMDFe, saidaMDFe;
    QString tabelaNFSe, saidaNFSe, cidadeNFSe, modeloNFSe;
    int horas = 12;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& a = args[i];
        if (a == QLatin1String("--pasta"))
            pasta = args[i + 1];
        else if (a == QLatin1String("--schemas"))
            schemas = args[i + 1];
        else if (a == QLatin1String("--tabela"))
            tabela = args[i + 1];
        else if (a == QLatin1String("--saida"))
            saida = args[i + 1];
        else if (a == QLatin1String("--schemas-raiz"))
            raiz = args[i + 1];
        else if (a == QLatin1String("--tabela-cte"))
            tabelaCTe = args[i + 1];
        else if (a == QLatin1String("--saida-cte"))
            saidaCTe = args[i + 1];
        else if (a == QLatin1String("--tabela-mdfe"))
            tabelaMDFe = args[i + 1];
        else if (a == QLatin1String("--saida-mdfe"))
            saidaMDFe = args[i + 1];
        else if (a == QLatin1String("--tabela-nfse"))
            tabelaNFSe = args[i + 1];
        else if (a == QLatin1String("--saida-nfse"))
            saidaNFSe = args[i + 1];
        else if (a == QLatin1String("--cidade-nfse"))
            cidadeNFSe = args[i + 1];
        else if (a == QLatin1String("--modelo-nfse"))
            modeloNFSe = args[i + 1];
        else if (a == QLatin1String("--horas"))
            horas = qBound(1, args[i + 1].toInt(), 72);
        else
            return falhar("opção desconhecida");
    }
    if (pasta.isEmpty() || schemas.isEmpty() || tabela.isEmpty() || saida.isEmpty())
        return falhar(
            "uso: talvex-sefaz-local --pasta DIR --schemas DIR --tabela FILE --saida FILE [--horas N]");
    const QByteArray original = ler(tabela);
    if (original.isEmpty())
        return falhar("a tabela de serviços não pôde ser lida");

    const TestPki pki = pkiDaPasta(pasta);
    if (pki.caFile.isEmpty())
        return falhar("os certificados de teste não puderam ser feitos (o programa openssl está instalado?)");
    SefazSimulador sim(pki);
    SefazNFe autoridade(sim, schemas);
    // CT-e and MDF-e on the same simulation, when their packages and tables are given.
    std::unique_ptr<SefazCTe> cte;
    std::unique_ptr<SefazMDFe> mdfe;
    if (!raiz.isEmpty()) {
        cte = std::make_unique<SefazCTe>(sim, raiz);
        mdfe = std::make_unique<SefazMDFe>(
            sim, QDir(raiz).filePath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")),
            QDir(raiz).filePath(QStringLiteral("mdfe/PL_MDFeDistDFe_100")));
    }
    // The national NFS-e API on a municipality simulation of its own, behind the same certificates.
    std::unique_ptr<NFSeSimulador> municipio;
    std::unique_ptr<NFSeNacionalSimulado> nacional;
    if (!raiz.isEmpty() && !saidaNFSe.isEmpty() && !tabelaNFSe.isEmpty() && !cidadeNFSe.isEmpty() &&
        !modeloNFSe.isEmpty()) {
        municipio = std::make_unique<NFSeSimulador>(pki);
        nacional = std::make_unique<NFSeNacionalSimulado>(
            *municipio, QDir(raiz).filePath(QStringLiteral("nfse/nacional")), modeloNFSe, pki.caFile);
    }

    // Plain HTTP on loopback in front of the simulation; each request is passed on over verified HTTPS.
    const int portaSim = QUrl(sim.url(QStringLiteral("x"))).port();
    const std::string cert =
        QFile::encodeName(QDir(pasta).filePath(QStringLiteral("cliente.pem"))).toStdString();
    const std::string chave =
        QFile::encodeName(QDir(pasta).filePath(QStringLiteral("cliente.key"))).toStdString();
    const std::string ca = QFile::encodeName(pki.caFile).toStdString();
    httplib::Server frente;
    frente.set_payload_max_length(16u << 20);
    frente.Post(R"(/ws/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        httplib::SSLClient cli("127.0.0.1", portaSim, cert, chave);
        cli.set_ca_cert_path(ca.c_str());
        cli.enable_server_certificate_verification(true);
        cli.set_connection_timeout(10);
        cli.set_read_timeout(60);
        httplib::Headers cabecalhos;
        for (const char* h : {"SOAPAction", "Authorization"})
            if (req.has_header(h))
                cabecalhos.emplace(h, req.get_header_value(h));
        std::string alvo = req.path;
        if (!req.params.empty()) {
            alvo += '?';
            bool primeiro = true;
            for (const auto& [k, v] : req.params) {
                alvo += (primeiro ? "" : "&") + k + '=' + httplib::detail::encode_query_param(v);
                primeiro = false;
            }
        }
        const auto r = cli.Post(alvo, cabecalhos, req.body, req.get_header_value("Content-Type"));
        if (!r) {
            res.status = 502;
            res.set_content("a simulação não respondeu", "text/plain; charset=utf-8");
            return;
        }
        res.status = r->status;
        res.set_content(r->body, r->get_header_value("Content-Type"));
    });
    const int portaFrente = frente.bind_to_any_port("127.0.0.1");
    if (portaFrente <= 0)
        return falhar("nenhuma porta livre em 127.0.0.1");
    std::thread servidor([&] { frente.listen_after_bind(); });

    // Each table with the simulation's HTTPS addresses turned to the plain front; written whole or not at
    // all.
    const auto paraFrente = [&](QString texto) {
        for (const char* host : {"127.0.0.1", "localhost"})
            texto.replace(QStringLiteral("https://%1:%2/").arg(QLatin1String(host)).arg(portaSim),
                          QStringLiteral("http://127.0.0.1:%1/").arg(portaFrente));
        return texto;
    };
    const auto escreverBytes = [&](const QString& arquivo, const QByteArray& dados) {
        QFile::remove(arquivo);
        return gravar(arquivo + QStringLiteral(".novo"), dados) &&
               QFile::rename(arquivo + QStringLiteral(".novo"), arquivo);
    };
    const auto escrever = [&](const QString& arquivo, const QString& texto) {
        return escreverBytes(arquivo, texto.toUtf8());
    };
    QStringList escritos;
    bool ok = escrever(saida, paraFrente(autoridade.iniServicos(QString::fromUtf8(original))));
    escritos << saida;
    const struct {
        QString tabela, saida;
        std::function<QString(const QString&)> servicos;
    } outras[] = {
        {tabelaCTe, saidaCTe, [&](const QString& t) { return cte ? cte->iniServicos(t) : QString(); }},
        {tabelaMDFe, saidaMDFe, [&](const QString& t) { return mdfe ? mdfe->iniServicos(t) : QString(); }},
    };
    for (const auto& o : outras) {
        if (!ok || o.saida.isEmpty() || o.tabela.isEmpty() || !cte)
            continue;
        const QByteArray t = ler(o.tabela);
        ok = !t.isEmpty() && escrever(o.saida, paraFrente(o.servicos(QString::fromUtf8(t))));
        escritos << o.saida;
    }
    if (ok && municipio) {
        const QByteArray cidades = tabelaNacional(ler(tabelaNFSe), cidadeNFSe, municipio->url(QString()));
        ok = escreverBytes(saidaNFSe, cidades);
        escritos << saidaNFSe;
    }
    if (!ok) {
        frente.stop();
        servidor.join();
        for (const QString& e : escritos)
            QFile::remove(e);
        return falhar("uma tabela de serviços não pôde ser gravada");
    }
    std::printf("talvex-sefaz-local: homologação em http://127.0.0.1:%d/ws/ (certificado da empresa: %s)\n",
                portaFrente, qPrintable(QDir(pasta).filePath(QStringLiteral("cliente.pfx"))));
    std::fflush(stdout);

    // Bounded: a fixed lifetime, and no life after the program that started it.
    const pid_t pai = getppid();
    const auto fim = std::chrono::steady_clock::now() + std::chrono::hours(horas);
    std::signal(SIGTERM, pedirParada);
    std::signal(SIGINT, pedirParada);
    std::signal(SIGHUP, pedirParada);
    while (!g_parar && getppid() == pai && std::chrono::steady_clock::now() < fim)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    frente.stop();
    servidor.join();
    for (const QString& e : escritos)
        QFile::remove(e);
    return 0;
}
