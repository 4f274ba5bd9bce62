#pragma once

#include <QDate>
#include <QString>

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
    TRUVeIBPTaxRetornoServico ConsultarServico(const QString& aCodigo, const QString& aUF,
                                               const QString& aDescricao = QString(),
                                               const QString& aUnidade = QString(), double aValor = 0);
};
