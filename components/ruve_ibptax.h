#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// One answer of the tax-estimate service: the federal, state and municipal rates (percent) of a code with
// the validity, version, key and source of the table they come from.
class TRUVeIBPTaxRetornoServico {
public:
    QString Codigo;
    QString Descricao;
    double Nacional = 0;
    double Importado = 0;
    double Estadual = 0;
    double Municipal = 0;
    QDate VigenciaInicio;
    QDate VigenciaFim;
    QString Versao;
    QString Chave;
    QString Fonte;
};

class TRUVeIBPTaxRetorno : public TRUVeIBPTaxRetornoServico {
public:
    int EX = 0;
};

// One line of the published tax-estimate table.
class TRUVeIBPTaxTabelaItem {
public:
    QString NCM;
    QString Excecao;
    int Tabela = 0;
    QString Descricao;
    double FederalNacional = 0;
    double FederalImportado = 0;
    double Estadual = 0;
    double Municipal = 0;
};

// Query side of the tax-estimate service: products by NCM and services by their code, over HTTPS with the
// server certificate verified. The base address is a setting so that tests and mirrors can stand in.
class TRUVeIBPTax {
public:
    QString CNPJEmpresa;
    QString Token;
    QString URL = QStringLiteral("https://apidoni.ibpt.org.br/api/v1/");
    int TimeOut = 5000; // milliseconds
    QString ArquivoCA;  // extra certificate authorities (PEM)
    QString ProxyHost;
    int ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPass;

    // Both raise ERUVeException on a missing token, an invalid CNPJ, a missing code or state, a refusal of
    // the service or a failed exchange. The token never appears in the messages.
    TRUVeIBPTaxRetorno ConsultarProduto(const QString& aCodigo, const QString& aUF, const QString& aGTIN,
                                        double aValor, const QString& aUnidade, const QString& aDescricao,
                                        const QString& aCodigoInterno, int aEX = 0);
    // Reads the published table (CSV, ";" separated, fields optionally in double quotes, a header line, UTF-8
    // or Windows-1252). Lines with other than 13 fields, a blank table type or unreadable numbers are listed
    // in Erros and skipped. The validity, key, version and source of the first data line are the file's.
    // Raises ERUVeException, naming the path, for an empty path or a file that cannot be read.
    bool AbrirTabela(const QString& aArquivo);
    std::vector<TRUVeIBPTaxTabelaItem> Itens;
    QStringList Erros;
    QDate VigenciaInicio, VigenciaFim;
    QString ChaveArquivo, VersaoArquivo, FonteArquivo;

    TRUVeIBPTaxRetornoServico ConsultarServico(const QString& aCodigo, const QString& aUF,
                                               const QString& aDescricao = QString(),
                                               const QString& aUnidade = QString(), double aValor = 0);
};
