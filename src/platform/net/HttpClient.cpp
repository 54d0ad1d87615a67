/*
 * Builds responses and reduces the Get, PostForm and PostJson shorthands to a filled-in request
 * passed to the virtual Send. Time-outs keep the request's defaults there; a caller needing others
 * calls Send itself.
 */
#include "platform/net/HttpClient.h"

HttpResponse HttpResponse::Answer(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  // 204 succeeds; 302 and 404 fail with a text such as "HTTP status 404", and the body is kept
  // either way.
  if (status < 200 || status > 299) {
    response.failure = HttpFailure::Status;
    response.error = "HTTP status " + std::to_string(status);
  }
  return response;
}

// Status stays 0, which marks that no HTTP answer is being reported.
HttpResponse HttpResponse::Failed(HttpFailure failure, std::string error) {
  HttpResponse response;
  response.failure = failure;
  response.error = std::move(error);
  return response;
}

HttpRequestId HttpClient::Get(std::string url, HttpCallback done) {
  HttpRequest request;
  request.url = std::move(url);
  return Send(std::move(request), std::move(done));
}

HttpRequestId HttpClient::PostForm(std::string url, HttpFormFields fields, HttpCallback done) {
  HttpRequest request;
  request.method = HttpMethod::PostForm;
  request.url = std::move(url);
  request.fields = std::move(fields);
  return Send(std::move(request), std::move(done));
}

HttpRequestId HttpClient::PostJson(std::string url, std::string json, HttpCallback done) {
  HttpRequest request;
  request.method = HttpMethod::PostJson;
  request.url = std::move(url);
  request.body = std::move(json);
  return Send(std::move(request), std::move(done));
}
