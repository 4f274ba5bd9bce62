#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class iModeloFiscalUtils;
struct ConsultasIBPTAX;
using iModeloFiscalUtilsPtr = std::shared_ptr<iModeloFiscalUtils>;

class iModeloFiscalUtils {
public:
    virtual ~iModeloFiscalUtils() = default;
    virtual bool CalcularIBPT(const QString& aNCM, double aValorServico) = 0;
    virtual double ObterAliqICMSIntEst(int aCodUF) = 0;
    virtual iModeloFiscalUtils& SetValorImpostoFederal(double Value) = 0;
    virtual iModeloFiscalUtils& SetChaveIBPT(const QString& Value) = 0;
    virtual iModeloFiscalUtils& SetFonteIBPT(const QString& Value) = 0;
    virtual iModeloFiscalUtils& SetValorImpostoEstadual(double Value) = 0;
    virtual iModeloFiscalUtils& SetValorImpostoMunicipal(double Value) = 0;
    virtual iModeloFiscalUtils& SetVigenciaFimIBPT(const QDateTime& Value) = 0;
    virtual double GetValorImpostoFederal() const = 0;
    virtual double GetValorImpostoMunicipal() const = 0;
    virtual double GetValorImpostoEstadual() const = 0;
    virtual QString GetFonteIBPT() const = 0;
    virtual QString GetChaveIBPT() const = 0;
    virtual QDateTime GetVigenciaFimIBPT() const = 0;
};

class iModeloFiscalUtilsFactory {
public:
    virtual ~iModeloFiscalUtilsFactory() = default;
    virtual iModeloFiscalUtilsPtr CalcularIBPT() = 0;
};
using iModeloFiscalUtilsFactoryPtr = std::shared_ptr<iModeloFiscalUtilsFactory>;

class iControleFiscalUtils {
public:
    virtual ~iControleFiscalUtils() = default;
    virtual iModeloFiscalUtilsFactoryPtr AddUtils() = 0;
};
using iControleFiscalUtilsPtr = std::shared_ptr<iControleFiscalUtils>;

// The utilities look the tax estimate up on the query, company row and connection they are given.
class TControleFiscalUtils : public iControleFiscalUtils {
public:
    static iControleFiscalUtilsPtr New(const ConsultasIBPTAX& consultas);
    explicit TControleFiscalUtils(std::shared_ptr<const ConsultasIBPTAX> consultas);
    iModeloFiscalUtilsFactoryPtr AddUtils() override;

private:
    std::shared_ptr<const ConsultasIBPTAX> m_consultas;
};

class TModeloFiscalUtilsFactory : public iModeloFiscalUtilsFactory {
public:
    static iModeloFiscalUtilsFactoryPtr New(std::shared_ptr<const ConsultasIBPTAX> consultas);
    explicit TModeloFiscalUtilsFactory(std::shared_ptr<const ConsultasIBPTAX> consultas);
    iModeloFiscalUtilsPtr CalcularIBPT() override;

private:
    std::shared_ptr<const ConsultasIBPTAX> m_consultas;
};

// The tax estimate of a service value and the interstate ICMS rate of an issuer in São Paulo.
class TModeloFiscalUtils : public iModeloFiscalUtils {
public:
    static iModeloFiscalUtilsPtr New(std::shared_ptr<const ConsultasIBPTAX> consultas);
    explicit TModeloFiscalUtils(std::shared_ptr<const ConsultasIBPTAX> consultas);

    bool CalcularIBPT(const QString& aNCM, double aValorServico) override;
    double ObterAliqICMSIntEst(int aCodUF) override;
    iModeloFiscalUtils& SetValorImpostoFederal(double Value) override;
    iModeloFiscalUtils& SetChaveIBPT(const QString& Value) override;
    iModeloFiscalUtils& SetFonteIBPT(const QString& Value) override;
    iModeloFiscalUtils& SetValorImpostoEstadual(double Value) override;
    iModeloFiscalUtils& SetValorImpostoMunicipal(double Value) override;
    iModeloFiscalUtils& SetVigenciaFimIBPT(const QDateTime& Value) override;
    double GetValorImpostoFederal() const override { return ValorImpostoFederal; }
    double GetValorImpostoMunicipal() const override { return ValorImpostoMunicipal; }
    double GetValorImpostoEstadual() const override { return ValorImpostoEstadual; }
    QString GetFonteIBPT() const override { return FonteIBPT; }
    QString GetChaveIBPT() const override { return ChaveIBPT; }
    QDateTime GetVigenciaFimIBPT() const override { return VigenciaFimIBPT; }

private:
    std::shared_ptr<const ConsultasIBPTAX> m_consultas;
    double ValorImpostoFederal = 0;
    double ValorImpostoEstadual = 0;
    double ValorImpostoMunicipal = 0;
    QString FonteIBPT;
    QString ChaveIBPT;
    QDateTime VigenciaFimIBPT;
};

class TUtils;

// Where a CF-e of the SAT lies under the current directory.
class TModeloFiscalSATUtils {
public:
    TUtils* Utils() const { return FUtils; }
    void SetUtils(TUtils* value) { FUtils = value; }
    QString ObterCaminhoXML_CFE(const QString& aAno, const QString& aMes, const QString& aChave,
                                bool aCancelado) const;

private:
    TUtils* FUtils = nullptr;
};
