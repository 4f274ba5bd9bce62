#pragma once

#include <QString>

class TRUVeWebService;

// The addresses of one bank service per environment; the settings' Ambiente picks one.
class TRUVeBoletoWebServiceURL {
public:
    explicit TRUVeBoletoWebServiceURL(const TRUVeWebService* settings) : FSettings(settings) {}

    QString URLProducao;
    QString URLHomologacao;
    QString URLSandBox;

    void Clear();
    void SetPathURI(const QString& path) { FPathURI = path; }
    const QString& PathURI() const { return FPathURI; }
    // The address of the configured environment followed by the path; a blank one raises.
    QString GetURL() const;

private:
    const TRUVeWebService* FSettings;
    QString FPathURI;
};
